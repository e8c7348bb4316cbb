// WOW64 redirection and the Windows 7 RTM test on the running system.
#include <windows.h>

#include <gtest/gtest.h>

#include "system/environment.h"
#include "system/folders.h"
#include "system/registry.h"

TEST(EnvironmentProbes, Windows7RtmFollowsTheRegistry) {
  const Text key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";
  bool rtm = ReadRegistryText(RegistryRoot::kLocalMachine, key + "CurrentVersion") == "6.1" &&
             ReadRegistryText(RegistryRoot::kLocalMachine, key + "CurrentBuild") == "7600";
  EXPECT_EQ(IsWindows7Rtm(), rtm);
}

TEST(EnvironmentProbes, FileRedirectionIsSwitchedOnlyAroundOneOperation) {
  bool expected = SwitchesFileRedirection(sizeof(void*) == 8, Is64BitWindows(), IsWindows7Rtm());
  Text ntdll = SystemFolder() + "ntdll.dll";
  {
    FileRedirectionOff off;
    EXPECT_EQ(off.switched(), expected);
    EXPECT_NE(GetFileAttributesA(ntdll.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // Back on afterwards: a DLL loads by name from the system folder.
  HMODULE module = LoadLibraryA("imagehlp.dll");
  EXPECT_NE(module, nullptr);
  if (module) FreeLibrary(module);
}
