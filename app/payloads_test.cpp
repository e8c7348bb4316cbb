#include "app/payloads.h"

#include <gtest/gtest.h>

TEST(FolderPathSteps, NormalisesAndListsOutermostFirst) {
  struct Case {
    const char* path;
    TextList steps;
  } cases[] = {
      {"C:\\Windows\\\\Temp\\SysTemInfo\\", {"C:\\Windows", "C:\\Windows\\Temp", "C:\\Windows\\Temp\\SysTemInfo"}},
      {"C:\\Windows\\Temp\\SysTemInfo", {"C:\\Windows", "C:\\Windows\\Temp", "C:\\Windows\\Temp\\SysTemInfo"}},
      {"C:", {"C:\\"}},           // bare drive: a backslash is added
      {"D", {"D:\\"}},            // bare drive letter
      {"C:\\", {"C:\\"}},
      {"Temp\\X", {"\\Temp", "\\Temp\\X"}},  // no drive: a backslash in front
      {"\\\\server\\share\\dir", {"\\server", "\\server\\share", "\\server\\share\\dir"}},
      {"C:\\A\\\\\\B\\\\", {"C:\\A", "C:\\A\\B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPathSteps(c.path), c.steps) << c.path;
}
