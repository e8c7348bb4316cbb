// The tool's DLLs from the system folder stay loaded once loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include "tool/win_helpers.h"

TEST(ToolSystemLibrary, StaysLoadedAfterItsOwnerFreesIt) {
  // DLLs that bring threads of their own into the process; at least one of
  // them is not loaded yet when the test starts.
  int checked = 0;
  for (const wchar_t* name : {L"pdh.dll", L"winmm.dll", L"tbs.dll", L"cfgmgr32.dll"}) {
    if (GetModuleHandleW(name)) continue;
    {
      ScopedModule module = LoadSystemLibrary(name);
      if (!module) continue;
    }
    EXPECT_NE(GetModuleHandleW(name), nullptr) << static_cast<int>(wcslen(name));
    ++checked;
  }
  EXPECT_GT(checked, 0);
}
