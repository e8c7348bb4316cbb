// Proves that the Windows tests run on a real Windows API (Wine): the ANSI
// code page is GBK and the registry answers what was written to it.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/text.h"

TEST(WineHarness, AnsiCodePageIsGbk) {
  EXPECT_EQ(GetACP(), 936u);
  // "未知" from UTF-16 through the system's converter equals our literal.
  const wchar_t wide[] = L"\u672a\u77e5";
  char ansi[16] = {};
  int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, nullptr, nullptr);
  ASSERT_GT(n, 0);
  EXPECT_EQ(Text(ansi), Text("未知"));
}

TEST(WineHarness, RegistryReadsBackWhatWasWritten) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KestrixTest\\Harness", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char value[] = "硬件信息";
  ASSERT_EQ(RegSetValueExA(key, "Probe", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value),
            ERROR_SUCCESS);
  char read[64] = {};
  DWORD size = sizeof read;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Probe", nullptr, &type, reinterpret_cast<BYTE*>(read), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(Text(read), Text("硬件信息"));
  RegCloseKey(key);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KestrixTest");
}
