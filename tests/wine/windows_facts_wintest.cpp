// The facts of the running Windows (Wine: Windows on drive C, no
// GetFirmwareType, no bcdedit.exe).
#include <windows.h>

#include <gtest/gtest.h>

#include "osinfo/boot_environment.h"
#include "system/folders.h"
#include "system/windows_facts.h"

TEST(WindowsFacts, SystemDriveIsTheWindowsFoldersDrive) {
  WindowsFacts facts("", "");
  Text root = SystemDriveRoot(facts);
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root.substr(1), ":\\");
  EXPECT_EQ(root[0], facts.WindowsFolder()[0]);
  Text lower = root;
  lower[0] = static_cast<char>(lower[0] | 0x20);
  EXPECT_TRUE(IsRunningSystemDrive(facts, lower + "Windows"));
  EXPECT_FALSE(IsRunningSystemDrive(facts, root[0] == 'Q' ? "R:\\" : "Q:\\"));
  EXPECT_EQ(IsPreinstallationEnvironment(facts), root[0] == 'X');
}

TEST(WindowsFacts, FirmwareTypeIsAnswered) {
  WindowsFacts facts("", "");
  int type = BootFirmwareType(facts);
  if (!FunctionExists("kernel32.dll", "GetFirmwareType")) {
    // Without the function the answer comes from bcdedit, which Wine lacks:
    // its error text holds no loader path, so the machine counts as BIOS.
    EXPECT_EQ(type, 1);
  }
  EXPECT_FALSE(BootModeNameFor(type, facts.Is64BitWindows()).empty());
}


// Wine runs on an x86-64 host: the native machine is x64 for the x64 and the
// x86 (WOW64) program alike, never the program's own bitness.
TEST(WindowsFacts, NativeMachineIsTheHostsNotTheProgramsOwn) {
  WindowsFacts facts("", "");
  NativeMachine machine = facts.NativeMachineType();
  EXPECT_NE(machine, NativeMachine::kUnknown);
  EXPECT_NE(machine, NativeMachine::kArm64);
  if (facts.Is64BitWindows()) {
    EXPECT_EQ(machine, NativeMachine::kX64);
  }
}
