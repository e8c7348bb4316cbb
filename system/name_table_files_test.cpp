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
}

TEST(TablePaths, OnlyBesideAToolOnADrive) {
  struct Case {
    const char* toolPath;
    const char* display;  // "" also for the network table
  } cases[] = {
      {"C:\\Windows\\Temp\\SysTemInfo\\\\Tarnbiosinfo.exe", "C:\\Windows\\Temp\\SysTemInfo\\\\\\GraphicsLoad.dll"},
      {"C:\\Tools\\tool.exe", "C:\\Tools\\\\GraphicsLoad.dll"},
      {"x:\\tool.exe", "x:\\\\GraphicsLoad.dll"},
      // No tool, or none with a full path: no table (never "\GraphicsLoad.dll",
      // the root of whatever drive is current).
      {"", ""},
      {"tool.exe", ""},
      {"\\tool.exe", ""},
      {"C:tool.exe", ""},
      {"C:Tools\\tool.exe", ""},
      {"\\\\server\\share\\tool.exe", ""},
      {"1:\\tool.exe", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayTablePath(c.toolPath), c.display) << c.toolPath;
    Text network = NetworkTablePath(c.toolPath);
    if (*c.display)
      EXPECT_EQ(network, ToolFolder(c.toolPath) + "\\NetworkLoad.dll") << c.toolPath;
    else
      EXPECT_EQ(network, "") << c.toolPath;
  }
}
