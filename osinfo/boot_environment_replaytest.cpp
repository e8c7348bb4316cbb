// Where Windows runs and how it started, on recorded machines.
#include "osinfo/boot_environment.h"

#include <gtest/gtest.h>

#include "replay/testdata/machine_from_ini.h"

#include "replay/replay_facts.h"

namespace {

const char kBcdeditUefi[] =
    "\r\nWindows Boot Loader\r\n-------------------\r\nidentifier              {current}\r\n"
    "path                    \\WINDOWS\\system32\\winload.efi\r\ndescription             Windows 10\r\n";

class RecordedBoot : public MachineFromIni {};

}  // namespace

TEST_F(RecordedBoot, FoldersAndBitnessFromMachineIni) {
  Load("[system]\r\nwindows_folder=X:\\Windows\r\nsystem_folder=X:\\Windows\\system32\\\r\nbits=64\r\n");
  EXPECT_EQ(facts.WindowsFolder(), "X:\\Windows\\");
  EXPECT_EQ(facts.SystemFolder(), "X:\\Windows\\system32\\");
  EXPECT_TRUE(facts.Is64BitWindows());
  EXPECT_TRUE(IsPreinstallationEnvironment(facts));
  EXPECT_EQ(SystemDriveRoot(facts), "X:\\");
  EXPECT_TRUE(IsRunningSystemDrive(facts, "x:\\Windows"));
  EXPECT_FALSE(IsRunningSystemDrive(facts, "C:\\Windows"));
}

TEST_F(RecordedBoot, MissingBitsMeans32) {
  Load("[system]\r\nwindows_folder=C:\\Windows\\\r\n");
  EXPECT_FALSE(facts.Is64BitWindows());
  EXPECT_FALSE(IsPreinstallationEnvironment(facts));
  EXPECT_EQ(SystemDriveRoot(facts), "C:\\");
}

TEST_F(RecordedBoot, FirmwareTypeFromTheRecordOrFromBcdedit) {
  const struct {
    const char* ini;
    const char* bcdedit;  // nullptr: no commands/bcdedit.txt
    int type;
    const char* name64;
  } cases[] = {
      {"[system]\r\nfirmware_type=2\r\n", "", 2, "UEFI"},
      {"[system]\r\nfirmware_type=1\r\n", kBcdeditUefi, 1, "BIOS/Legacy"},  // the record wins over bcdedit
      {"[system]\r\nfirmware_type=0\r\n", nullptr, 0, "UEFI"},
      {"[system]\r\nsystem_folder=C:\\Windows\\system32\\\r\n", kBcdeditUefi, 2, "UEFI"},
      {"[system]\r\nsystem_folder=C:\\Windows\\system32\\\r\n", "description  winload.efi\r\n", 1, "BIOS/Legacy"},
      {"[system]\r\nsystem_folder=C:\\Windows\\system32\\\r\n", nullptr, 1, "BIOS/Legacy"},
  };
  for (const auto& c : cases) {
    machine = RecordedMachine();
    Load(c.ini);
    if (c.bcdedit) machine.commandOutputs["bcdedit"] = c.bcdedit;
    int type = BootFirmwareType(facts);
    EXPECT_EQ(type, c.type) << c.ini;
    EXPECT_EQ(BootModeNameFor(type, true), c.name64) << c.ini;
  }
}

