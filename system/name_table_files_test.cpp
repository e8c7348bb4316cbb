#include "system/name_table_files.h"

#include <gtest/gtest.h>

TEST(ToolFolder, EndsInTheLastBackslash) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Windows\\Temp\\SysTemInfo\\\\Tarnbiosinfo.exe", "C:\\Windows\\Temp\\SysTemInfo\\\\"},
      {"C:\\Tools\\tool.exe", "C:\\Tools\\"},
      {"C:\\Tools\\", "C:\\"},
      {"tool.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolFolder(c.path), c.folder) << c.path;
  EXPECT_EQ(DisplayTablePath("C:\\Tools\\tool.exe"), "C:\\Tools\\\\GraphicsLoad.dll");
  EXPECT_EQ(NetworkTablePath("C:\\Tools\\tool.exe"), "C:\\Tools\\\\NetworkLoad.dll");
}
