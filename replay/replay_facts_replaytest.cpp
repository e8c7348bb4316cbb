// The facts of a recorded machine, as the report reads them.
#include "replay/replay_facts.h"

#include <gtest/gtest.h>

#include "replay/testdata/machine_from_ini.h"

namespace {

class RecordedFacts : public MachineFromIni {};

}  // namespace

TEST_F(RecordedFacts, FoldersAndBitness) {
  Load("[system]\r\nwindows_folder=X:\\Windows\r\nsystem_folder=X:\\Windows\\system32\\\r\nbits=64\r\n");
  EXPECT_EQ(facts.WindowsFolder(), "X:\\Windows\\");
  EXPECT_EQ(facts.SystemFolder(), "X:\\Windows\\system32\\");
  EXPECT_TRUE(facts.Is64BitWindows());
  machine = RecordedMachine();
  EXPECT_FALSE(facts.Is64BitWindows());  // no bits line: 32
  EXPECT_EQ(facts.WindowsFolder(), "");
}

TEST_F(RecordedFacts, NativeMachineOrNotKnownInOlderFolders) {
  Load("[system]\r\nbits=64\r\nnative_machine=ARM64\r\n");
  EXPECT_EQ(facts.NativeMachineType(), NativeMachine::kArm64);
  machine = RecordedMachine();
  Load("[system]\r\nbits=64\r\n");
  EXPECT_EQ(facts.NativeMachineType(), NativeMachine::kUnknown);
}

TEST_F(RecordedFacts, RegistryValuesAndTheirExistence) {
  Load("[registry]\r\n"
       "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\UBR=dword:3007\r\n"
       "SOFTWARE\\Kestrix\\Empty=hex:\r\n"
       "SOFTWARE\\Kestrix\\EmptyText=sz:\r\n"
       "SOFTWARE\\Kestrix\\Deeper\\Value=sz:x\r\n");
  const Text version = "software\\microsoft\\windows nt\\currentversion\\";
  EXPECT_EQ(RegistryNumber(facts, version + "UBR"), 3007u);
  EXPECT_EQ(RegistryText(facts, version + "UBR"), Text("\xBF\x0B"));
  const struct {
    const char* path;
    int exists;
  } cases[] = {
      {"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\UBR", 1},
      {"SOFTWARE\\Kestrix\\Empty", 0},      // no data
      {"SOFTWARE\\Kestrix\\EmptyText", 1},  // its terminating zero
      {"SOFTWARE\\Kestrix\\Missing", 0},
      {"SOFTWARE\\Kestrix\\", 1},           // the key opens: it holds values
      {"SOFTWARE\\Kestrix\\Deeper\\", 1},
      {"SOFTWARE\\Kestri\\", 0},            // a prefix of a key name is no key
      {"SOFTWARE", 1},                      // no backslash: the whole path is the key
      {"HARDWARE", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RegistryValueExists(facts, c.path), c.exists != 0) << c.path;
}

TEST_F(RecordedFacts, ToolRunsAndCommandsAnswerFromTheirFiles) {
  Load("[system]\r\nwindows_folder=C:\\Windows\\\r\n");
  machine.toolOutputs["cpu"] = Text("cpu output\0after the zero", 25);
  machine.toolOutputs["pci-03"] = "display output";
  machine.commandOutputs["bcdedit"] = "bcdedit output";
  facts.StartToolRuns({" --cpu", " --pci=03", " --gpu"});
  EXPECT_EQ(facts.ToolOutput(" --cpu"), "cpu output");
  EXPECT_EQ(facts.ToolOutput(" --pci=03"), "display output");
  EXPECT_EQ(facts.ToolOutput(" --gpu"), "");
  EXPECT_EQ(facts.ToolOutput(" --unknown"), "");
  EXPECT_EQ(facts.CommandOutput(ConsoleCommand::kBcdedit, ""), "bcdedit output");
  EXPECT_EQ(facts.CommandOutput(ConsoleCommand::kLoadOfflineHive, "D:\\"), "");
  EXPECT_EQ(facts.CommandsRun(), (TextList{"bcdedit", "reg-load"}));
}

TEST_F(RecordedFacts, InstallationFilesOfTheSystemAndTheOfflineDrive) {
  Load("[system]\r\nwindows_folder=C:\\Windows\\\r\nbits=64\r\nntdll_version=10.0.1\r\n"
       "offline_drive=d\r\noffline_ntdll_version=6.1.7601\r\noffline_bits=32\r\n"
       "[marker]\r\nname=PE,Rescue\r\n");
  const struct {
    const char* drive;
    bool hive;
    const char* ntdll;
    bool is64;
  } cases[] = {
      {"C:\\", true, "10.0.1", true}, {"c", true, "10.0.1", true}, {"D:\\", true, "6.1.7601", false},
      {"E:\\", false, "", false},     {"", false, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(facts.HasSoftwareHive(c.drive), c.hive) << c.drive;
    EXPECT_EQ(facts.NtdllVersion(c.drive), c.ntdll) << c.drive;
    EXPECT_EQ(facts.NtdllIs64Bit(c.drive), c.is64) << c.drive;
    Text marker;
    EXPECT_EQ(facts.MarkerName(c.drive, marker), c.hive) << c.drive;
    if (c.hive) {
      EXPECT_EQ(marker, "PE,Rescue");
    }
  }
}

TEST_F(RecordedFacts, NameTablesAnswerFromTheCarriedTablesOrATestsOwn) {
  EXPECT_EQ(facts.NameTableValue(NameTable::kNetwork, "NET", "no such key"), "");
  facts.UseNameTableBytes(NameTable::kDisplay, "[Intel]\r\nKEY = Arc A770 \r\n");
  EXPECT_EQ(facts.NameTableValue(NameTable::kDisplay, "intel", "key"), "Arc A770");
  EXPECT_EQ(facts.NameTableValue(NameTable::kDisplay, "AMD", "KEY"), "");
  facts.WriteNameTable(NameTable::kNetwork);
  EXPECT_EQ(facts.NameTablesWritten(), std::vector<NameTable>{NameTable::kNetwork});
}
