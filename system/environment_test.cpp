#include "system/environment.h"

#include <gtest/gtest.h>

TEST(Windows7Rtm, NeedsVersionAndBuild) {
  const struct {
    const char* version;
    const char* build;
    bool rtm;
  } cases[] = {{"6.1", "7600", true}, {"6.1", "7601", false}, {"6.3", "7600", false}, {"6.10", "7600", false}, {"", "", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWindows7RtmRelease(c.version, c.build), c.rtm) << c.version << " " << c.build;
}

TEST(BootMode, BcdeditIsTheSystemsOwnQuoted) {
  const Text system = "C:\\Windows\\system32\\bcdedit.exe";
  EXPECT_EQ(BcdeditCommand(system), "\"" + system + "\"  /enum {current}");
  EXPECT_EQ(BcdeditCommand("C:\\Win dows (x)\\system32\\bcdedit.exe"),
            "\"C:\\Win dows (x)\\system32\\bcdedit.exe\"  /enum {current}");
  EXPECT_EQ(BcdeditCommand("C:\\100%\\bcdedit.exe"), "");
  EXPECT_EQ(BcdeditCommand(""), "");
}

TEST(BootMode, BcdeditPathReachesTheNativeSystemFolder) {
  const struct {
    const char* windows;
    const char* system;
    bool wow64;
    const char* path;
  } cases[] = {
      {"C:\\Windows\\", "C:\\Windows\\system32\\", false, "C:\\Windows\\system32\\\\bcdedit.exe"},
      // A 32-bit process on 64-bit Windows: system32 is its WOW64 folder,
      // which holds no bcdedit.
      {"C:\\Windows\\", "C:\\Windows\\system32\\", true, "C:\\Windows\\\\sysnative\\bcdedit.exe"},
      {"", "", false, ""},
      {"", "C:\\Windows\\system32\\", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemBcdeditPath(c.windows, c.system, c.wow64), c.path) << c.windows << " " << c.wow64;
}

TEST(Redirection, SwitchedOnlyForA32BitProcessOn64BitWindows) {
  const struct {
    bool process64;
    int windows64;
    int windows7Rtm;
    bool switches;
  } cases[] = {
      {false, 1, 0, true},   // the 32-bit program on 64-bit Windows
      {false, 1, 1, false},  // Windows 7 RTM: left alone
      {false, 0, 0, false},  // 32-bit Windows has no redirection
      {true, 1, 0, false},   // a 64-bit process is never redirected
  };
  for (const auto& c : cases)
    EXPECT_EQ(SwitchesFileRedirection(c.process64, c.windows64, c.windows7Rtm), c.switches)
        << c.process64 << c.windows64 << c.windows7Rtm;
}
