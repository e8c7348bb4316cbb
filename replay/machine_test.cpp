#include "replay/machine.h"

#include <gtest/gtest.h>

TEST(MachineIni, ReadsSectionsValuesAndRegistryTypes) {
  const Text ini =
      "; a recorded laptop\r\n"
      "\r\n"
      "[system]\r\n"
      "windows_folder=C:\\Windows\\\r\n"
      "host_name= spaced name \r\n"
      "memory_mib=16218\r\n"
      "cpu_brand=Intel=Core\r\n"
      "  ; an indented comment\r\n"
      "[registry]\r\n"
      "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 10 Pro\r\n"
      "Software\\Microsoft\\Windows NT\\CurrentVersion\\UBR=dword:3007\r\n"
      "SOFTWARE\\X\\Hex=dword:0x1A2b\r\n"
      "SOFTWARE\\X\\Raw=hex:00 ff,10\r\n"
      "SOFTWARE\\X\\Empty=sz:\r\n"
      "[marker]\n"
      "name=PE,Kestrix Rescue";
  RecordedMachine m;
  Text error;
  ASSERT_TRUE(ParseMachineIni(ini, m, error)) << error;
  EXPECT_EQ(m.system["windows_folder"], "C:\\Windows\\");
  EXPECT_EQ(m.system["host_name"], " spaced name ");  // blanks are part of the value
  EXPECT_EQ(m.system["cpu_brand"], "Intel=Core");     // split at the first '=' only
  EXPECT_EQ(m.registry["SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\PRODUCTNAME"],
            Text("Windows 10 Pro\0", 15));
  EXPECT_EQ(m.registry["SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\UBR"], Text("\xBF\x0B\0\0", 4));
  EXPECT_EQ(m.registry["SOFTWARE\\X\\HEX"], Text("\x2B\x1A\0\0", 4));
  EXPECT_EQ(m.registry["SOFTWARE\\X\\RAW"], Text("\x00\xFF\x10", 3));
  EXPECT_EQ(m.registry["SOFTWARE\\X\\EMPTY"], Text("\0", 1));
  EXPECT_TRUE(m.hasMarker);
  EXPECT_EQ(m.markerName, "PE,Kestrix Rescue");
}

TEST(MachineIni, EmptyTextIsAMachineWithNothingRecorded) {
  RecordedMachine m;
  Text error;
  EXPECT_TRUE(ParseMachineIni("", m, error));
  EXPECT_TRUE(m.system.empty());
  EXPECT_TRUE(m.registry.empty());
  EXPECT_FALSE(m.hasMarker);
}

TEST(MachineIni, UnreadableLinesNameTheirLineNumber) {
  struct Case { Text ini; Text errorStart; };
  const Case cases[] = {
      {"[system]\nbits=64\nthis line has no equals sign\n", "3: "},
      {"bits=64\n", "1: "},                                       // outside a section
      {"[system\n", "1: "},                                       // header without ']'
      {"; c\n[hardware]\n", "2: "},                               // unknown section
      {"[system]\r\n\r\nbits=16\r\n", "3: "},
      {"[system]\nmemory_mib=16 GB\n", "2: "},
      {"[system]\nmemory_mib=\n", "2: "},
      {"[system]\nfirmware_type=UEFI\n", "2: "},
      {"[system]\nhypervisor=yes\n", "2: "},
      {"[system]\nnative_machine=AMD64\n", "2: "},                 // the names are x86, x64, ARM64, other
      {"[system]\nnative_machine=\n", "2: "},
      {"[system]\n=value\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=Windows\n", "2: "},            // no TYPE:
      {"[registry]\nSOFTWARE\\A\\B=qword:1\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=dword:4294967296\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=dword:-1\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=dword:12abc\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=dword:\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=hex:0\n", "2: "},
      {"[registry]\nSOFTWARE\\A\\B=hex:zz\n", "2: "},
      {"[marker]\nfolder=X\n", "2: "},
  };
  for (const Case& c : cases) {
    RecordedMachine m;
    Text error;
    EXPECT_FALSE(ParseMachineIni(c.ini, m, error)) << c.ini;
    EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << c.ini << " -> " << error;
    EXPECT_EQ(error.find('\n'), Text::npos);
  }
}

TEST(MachineIni, NumbersThatAreAccepted) {
  RecordedMachine m;
  Text error;
  EXPECT_TRUE(ParseMachineIni("[system]\nbits=32\nfirmware_type=-1\nmemory_mib=0\nhypervisor=1\nnative_machine=arm64\n"
                              "[registry]\nA\\B=dword:4294967295\n",
                              m, error))
      << error;
  EXPECT_EQ(m.registry["A\\B"], Text("\xFF\xFF\xFF\xFF", 4));
}

TEST(MachineValues, AnswerFromTheMachineOrTheFallback) {
  RecordedMachine m;
  EXPECT_EQ(MachineValue(m, "host_name", "none"), "none");
  m.system["host_name"] = "PC";
  EXPECT_EQ(MachineValue(m, "host_name", "none"), "PC");
  m.system["bits"] = "";
  EXPECT_EQ(MachineValue(m, "bits", "32"), "");
}

TEST(MachineValues, ToolOptionsMapToFileNames) {
  EXPECT_EQ(ToolOutputName(" --smbios"), "smbios");
  EXPECT_EQ(ToolOutputName(" --pci=03"), "pci-03");
  EXPECT_EQ(ToolOutputName(" --disk=NO-SMART,HD"), "disk");
  EXPECT_EQ(ToolOutputName(" --Battery"), "battery");
  EXPECT_EQ(ToolOutputName(" --nothing"), "");
}
