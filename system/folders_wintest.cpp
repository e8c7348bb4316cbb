// System folders, bitness and function lookups on the running system.
#include <windows.h>

#include <gtest/gtest.h>

#include "system/folders.h"

TEST(SystemFolders, FoldersEndInOneBackslash) {
  char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(WindowsFolder(), Text(windows) + "\\");
  EXPECT_EQ(SystemFolder(), Text(system) + "\\");
}

TEST(SystemFolders, SixtyFourBitBuildIsOn64BitWindows) {
  if (sizeof(void*) == 8) {
    EXPECT_EQ(Is64BitWindows(), 1);
  }
}

TEST(SystemFolders, QualifyPathRemovesTheDoubledBackslash) {
  EXPECT_EQ(QualifyPath(SystemFolder() + "\\bcdedit.exe"), SystemFolder() + "bcdedit.exe");
  EXPECT_EQ(QualifyPath("  C:\\Windows\\\\notepad.exe"), "C:\\Windows\\notepad.exe");
}

TEST(SystemFolders, FunctionExistsLoadsAndFreesAModuleThatWasNotLoaded) {
  const char module[] = "cabinet.dll";
  ASSERT_EQ(GetModuleHandleA(module), nullptr) << "pick a module the test program does not load";
  EXPECT_EQ(FunctionExists(module, "FDICreate"), 1);
  EXPECT_EQ(GetModuleHandleA(module), nullptr);
  EXPECT_EQ(FunctionExists(module, "NoSuchFunction"), 0);
  EXPECT_EQ(GetModuleHandleA(module), nullptr);
  EXPECT_EQ(FunctionExists("kestrix-no-such-module.dll", "Anything"), 0);
  EXPECT_EQ(FunctionExists("kernel32.dll", "GetSystemWow64DirectoryA"), 1);
  // A loaded module stays loaded.
  EXPECT_NE(GetModuleHandleA("kernel32.dll"), nullptr);
}
