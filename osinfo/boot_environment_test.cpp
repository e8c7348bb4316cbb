#include "osinfo/boot_environment.h"

#include <gtest/gtest.h>

TEST(BootMode, NamedFromFirmwareTypeAndBitness) {
  const struct {
    int type;
    int is64;
    const char* name;
  } cases[] = {
      {1, 1, "BIOS/Legacy"}, {1, 0, "BIOS/Legacy"}, {2, 1, "UEFI"},   {2, 0, "UEFI X86"},
      {0, 1, "UEFI"},        {0, 0, "UEFI X86"},    {3, 1, "UEFI"},  {-1, 0, "UEFI X86"},
  };
  for (const auto& c : cases) EXPECT_EQ(BootModeNameFor(c.type, c.is64 != 0), c.name) << c.type << " " << c.is64;
}

TEST(BootMode, BcdeditEfiLoaderBeforeTheDescriptionMeansUefi) {
  const Text header = "\r\nWindows Boot Loader\r\n-------------------\r\nidentifier              {current}\r\n"
                      "device                  partition=C:\r\n";
  const struct {
    Text output;
    int type;
  } cases[] = {
      {header + "path                    \\WINDOWS\\system32\\winload.efi\r\ndescription             Windows 10\r\n", 2},
      {header + "path                    \\Windows\\system32\\winload.EfI\r\nDESCRIPTION             Windows 7\r\n", 2},
      {header + "path                    \\Windows\\system32\\winload.exe\r\ndescription             Windows 7\r\n", 1},
      // ".efi" only after the first "description ".
      {header + "path                    \\Windows\\system32\\winload.exe\r\ndescription             x.efi\r\n", 1},
      // No "description " at all: nothing is kept.
      {header + "path                    \\WINDOWS\\system32\\winload.efi\r\n", 1},
      {"", 1},
      {"The boot configuration data store could not be opened.\r\nAccess is denied.\r\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(FirmwareTypeFromBcdedit(c.output), c.type) << c.output;
}

TEST(DriveTests, RootAndDriveLetter) {
  EXPECT_EQ(DriveRootOf("C:\\Windows\\"), "C:\\");
  EXPECT_EQ(DriveRootOf("X:\\Windows\\"), "X:\\");
  EXPECT_EQ(DriveRootOf(""), "");
  const struct {
    const char* path;
    const char* folder;
    int same;
  } cases[] = {
      {"c:\\anything", "C:\\Windows\\", 1}, {"C:", "c:\\windows\\", 1}, {"D:\\Windows\\", "C:\\Windows\\", 0},
      {"", "C:\\Windows\\", 0},              {"C:\\", "", 0},            {"x", "X:\\Windows\\", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SameDriveLetter(c.path, c.folder), c.same != 0) << c.path << " " << c.folder;
}
