// Every text that crosses into Windows and back is GBK, code page 936, on a
// system of any code page. The test program runs these under the Chinese
// locale with the other Windows tests, and tests/e2e/code_pages.sh runs them
// again under zh_TW (950) and en_US (1252), where a conversion through the
// system's code page would give other bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/ui.h"
#include "system/file_version.h"
#include "system/installation_files.h"
#include "system/command_runner.h"
#include "system/folders.h"
#include "system/registry.h"
#include "base/code_page.h"

namespace {

// "保存到桌面成功！" and "联想 天逸 510S": UTF-16, and the GBK bytes the
// compiler made of the same literal.
const wchar_t kSavedWide[] = L"\u4fdd\u5b58\u5230\u684c\u9762\u6210\u529f\uff01";
const char kSavedGbk[] = "保存到桌面成功！";
const wchar_t kModelWide[] = L"\u8054\u60f3 \u5929\u9038 510S";
const char kModelGbk[] = "联想 天逸 510S";

std::wstring TempFolderW() {
  wchar_t temp[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp, length);
}

}  // namespace

TEST(TextCodePage, ConversionsGiveGbkOnEverySystem) {
  EXPECT_EQ(TextFromWide(kSavedWide), Text(kSavedGbk));
  EXPECT_EQ(WideFromText(kSavedGbk), std::wstring(kSavedWide));
  EXPECT_EQ(AnsiFromWide(kModelWide), Text(kModelGbk));
  EXPECT_EQ(WideFromAnsi(kModelGbk), std::wstring(kModelWide));
  // The report tool prints GBK too; the ID lists it reads are UTF-8.
  EXPECT_EQ(TextFromUtf8("\xE8\x81\x94\xE6\x83\xB3 \xE5\xA4\xA9\xE9\x80\xB8 510S"), Text(kModelGbk));
}

TEST(TextCodePage, LengthsAndZeroUnits) {
  struct Case {
    std::wstring wide;
    size_t length;
    Text gbk;
  } cases[] = {
      {L"", 0, ""},
      {kModelWide, 0, ""},                           // no units, no bytes
      {kModelWide, 2, "\xC1\xAA\xCF\xEB"},           // "联想": only the units asked for
      {std::wstring(L"a\0b", 3), 3, Text("a\0b", 3)},  // zero units stay zero bytes
      {std::wstring(L"ab\0\0", 4), 4, Text("ab\0\0", 4)},
      {L"\uac00\u4fdd", 2, "?\xB1\xA3"},              // no GBK for Hangul: "?"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFromWide(c.wide.data(), c.length), c.gbk) << c.gbk;
  }
  EXPECT_EQ(TextFromWide(nullptr, 3), "");
  EXPECT_EQ(WideFromText(Text("a\0b", 3)), std::wstring(L"a\0b", 3));
  EXPECT_EQ(TextFromUtf8(""), "");
  EXPECT_EQ(TextFromUtf8(Text("x\0y", 3)), Text("x\0y", 3));
  // Hangul has no GBK code; a byte that is no UTF-8 is no character.
  EXPECT_EQ(TextFromUtf8("\xEA\xB0\x80 \xE4\xBF\x9D"), "? \xB1\xA3");
  EXPECT_EQ(TextFromUtf8("a\xFF"), TextFromWide(std::wstring(L"a\xFFFD")));
}

TEST(TextCodePage, RegistryTextsArriveInGbk) {
  const std::wstring key = L"Software\\KestrixTest\\\u7f16\u7801";  // "编码"
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  const std::wstring model = kModelWide;
  RegSetValueExW(handle, L"\u578b\u53f7", 0, REG_SZ, reinterpret_cast<const BYTE*>(model.c_str()),
                 static_cast<DWORD>((model.size() + 1) * sizeof(wchar_t)));  // "型号"
  const DWORD number = 0x01020304;
  RegSetValueExW(handle, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(handle);
  EXPECT_EQ(ReadRegistryText(RegistryRoot::kCurrentUser, "Software\\KestrixTest\\编码\\型号"), kModelGbk);
  EXPECT_TRUE(RegistryValueExists(RegistryRoot::kCurrentUser, "Software\\KestrixTest\\编码\\型号"));
  EXPECT_EQ(ReadRegistryInt(RegistryRoot::kCurrentUser, "Software\\KestrixTest\\编码\\Number"), 0x01020304u);
  EXPECT_EQ(ReadRegistryBytes(RegistryRoot::kCurrentUser, "Software\\KestrixTest\\编码\\Number"), Text("\x04\x03\x02\x01", 4));
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestrixTest");
}

TEST(TextCodePage, PathsAndFilesByGbkNames) {
  // The path text itself (Wine cannot store names outside ASCII without a
  // generated locale, so the files below have ASCII names).
  EXPECT_EQ(QualifyPath("  C:\\硬件\\\\标记.ini"), "C:\\硬件\\标记.ini");
  const std::wstring folder = TempFolderW() + L"kx-code-page";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
      << GetLastError();
  const Text gbkFolder = TextFromWide(folder);
  ASSERT_FALSE(gbkFolder.empty());
  // A marker INI in UTF-16 with its byte-order mark: the value comes back as
  // the same GBK bytes on every system.
  const std::wstring marker = folder + L"\\marker.ini";
  std::wstring content = L"\xFEFF[Config]\r\nName=";
  content += kModelWide;
  content += L",x\r\n";
  HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  EXPECT_EQ(InstallationFileExists(gbkFolder + "\\marker.ini"), 1);
  EXPECT_EQ(InstallationFileExists(gbkFolder + "\\没有.ini"), 0);
  EXPECT_EQ(ReadMarkerConfigName(gbkFolder + "\\marker.ini"), Text(kModelGbk) + ",x");
  // No version resource in it: the first step fails, through the version
  // functions loaded at run time.
  Text message;
  EXPECT_EQ(ReadFileVersion(gbkFolder + "\\marker.ini", message), "");
  EXPECT_EQ(message, kVersionSizeFailed);
  DeleteFileW(marker.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(TextCodePage, SystemFoldersRoundTrip) {
  wchar_t windows[MAX_PATH] = {};
  UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(WindowsFolder(), TextFromWide(windows, length) + "\\");
  EXPECT_EQ(WideFromText(SystemFolder()).back(), L'\\');
}
