// The registry reader against values the test writes itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "system/registry.h"

namespace {

const char kKey[] = "Software\\KestrixTest\\Registry";
const char kTopKey[] = "KestrixTestTop";

void SetValue(HKEY key, const char* name, DWORD type, const Text& data) {
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size())),
            ERROR_SUCCESS)
      << name;
}

class RegistryReader : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    SetValue(key, "Text", REG_SZ, Text("硬件 信息") + '\0');
    SetValue(key, "Expand", REG_EXPAND_SZ, Text("%SystemRoot%\\x") + '\0');
    SetValue(key, "Build", REG_DWORD, Text("\x07\x30\x00\x00", 4));
    SetValue(key, "Negative", REG_DWORD, Text("\xFE\xFF\xFF\xFF", 4));
    SetValue(key, "Multi", REG_MULTI_SZ, Text("first\0second\0\0", 14));
    SetValue(key, "Binary", REG_BINARY, Text("\x01\x00\x02", 3));
    SetValue(key, "EmptyBinary", REG_BINARY, "");
    SetValue(key, "EmptyText", REG_SZ, Text(1, '\0'));
    SetValue(key, "", REG_SZ, Text("default of the key") + '\0');
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    SetValue(key, "", REG_SZ, Text("top default") + '\0');
    RegCloseKey(key);
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KestrixTest");
    RegDeleteTreeA(HKEY_CURRENT_USER, kTopKey);
  }
  static Text Path(const char* value) { return Text(kKey) + "\\" + value; }
};

}  // namespace

TEST_F(RegistryReader, ReadsEachKindOfValue) {
  const RegistryRoot user = RegistryRoot::kCurrentUser;
  EXPECT_EQ(ReadRegistryBytes(user, Path("Text")), Text("硬件 信息") + '\0');
  EXPECT_EQ(ReadRegistryText(user, Path("Text")), "硬件 信息");
  EXPECT_EQ(ReadRegistryText(user, Path("Expand")), "%SystemRoot%\\x");  // not expanded
  EXPECT_EQ(ReadRegistryInt(user, Path("Build")), 0x3007u);
  EXPECT_EQ(ReadRegistryText(user, Path("Build")), "\x07\x30");  // bytes, not "12295"
  EXPECT_EQ(static_cast<int>(ReadRegistryInt(user, Path("Negative"))), -2);
  EXPECT_EQ(ReadRegistryText(user, Path("Multi")), "first");
  EXPECT_EQ(ReadRegistryBytes(user, Path("Binary")), Text("\x01\x00\x02", 3));
  EXPECT_EQ(ReadRegistryInt(user, Path("Binary")), 0x020001u);  // missing fourth byte counts as 0
  EXPECT_EQ(ReadRegistryBytes(user, Path("EmptyBinary")), "");
  EXPECT_EQ(ReadRegistryText(user, Path("Missing")), "");
  EXPECT_EQ(ReadRegistryInt(user, Path("Missing")), 0u);
  EXPECT_EQ(ReadRegistryText(user, "Software\\KestrixTest\\NoSuchKey\\Text"), "");
}

TEST_F(RegistryReader, DefaultValueByTrailingBackslashOrWholePath) {
  EXPECT_EQ(ReadRegistryText(RegistryRoot::kCurrentUser, Text(kKey) + "\\"), "default of the key");
  EXPECT_EQ(ReadRegistryText(RegistryRoot::kCurrentUser, kTopKey), "top default");
  EXPECT_TRUE(RegistryValueExists(RegistryRoot::kCurrentUser, kTopKey));
}

TEST_F(RegistryReader, ValueExistsNeedsDataOrAnEmptyName) {
  const struct {
    Text path;
    int exists;
  } cases[] = {
      {Path("Text"), 1},         {Path("Build"), 1},
      {Path("EmptyText"), 1},    // one terminating zero byte is data
      {Path("EmptyBinary"), 0},  // no data at all
      {Path("Missing"), 0},      {Text(kKey) + "\\", 1},
      {"Software\\KestrixTest", 0},  // "KestrixTest" is a value name of "Software" here
      {"Software\\KestrixTest\\", 1},
      {"Software\\KestrixTest\\NoSuchKey\\", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RegistryValueExists(RegistryRoot::kCurrentUser, c.path), c.exists != 0) << c.path;
}

TEST_F(RegistryReader, ValueKeepsItsTypeAndWhetherKeyAndValueWereThere) {
  const struct {
    Text path;
    bool keyOpened, valueRead;
    unsigned long type;
  } cases[] = {
      {Path("Text"), true, true, REG_SZ},          {Path("Build"), true, true, REG_DWORD},
      {Path("Multi"), true, true, REG_MULTI_SZ},   {Path("EmptyBinary"), true, true, REG_BINARY},
      {Path("Missing"), true, false, 0},           {"Software\\KestrixTest\\NoSuchKey\\Text", false, false, 0},
  };
  for (const auto& c : cases) {
    RegistryValue value = ReadRegistryValue(RegistryRoot::kCurrentUser, c.path);
    EXPECT_EQ(value.keyOpened, c.keyOpened) << c.path;
    EXPECT_EQ(value.valueRead, c.valueRead) << c.path;
    EXPECT_EQ(value.type, c.type) << c.path;
  }
}

TEST(RegistryReaderSystem, ReadsTheRunningWindowsVersion) {
  Text build = ReadRegistryText(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuild");
  EXPECT_FALSE(build.empty());
  EXPECT_GT(TextToNumber(build), 0);
}

TEST(RegistryReaderSystem, FindsAValueThatExistsOnlyInThe64BitView) {
  const char key[] = "SOFTWARE\\KestrixTest64";
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &created,
                            nullptr),
            ERROR_SUCCESS);
  SetValue(created, "Native", REG_SZ, Text("only in the 64-bit view") + '\0');
  RegCloseKey(created);
  // The 32-bit view has no such key.
  HKEY view32 = nullptr;
  LONG opened32 = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | KEY_WOW64_32KEY, &view32);
  if (opened32 == ERROR_SUCCESS) RegCloseKey(view32);
  EXPECT_NE(opened32, ERROR_SUCCESS);

  EXPECT_EQ(ReadRegistryText(RegistryRoot::kLocalMachine, Text(key) + "\\Native"), "only in the 64-bit view");
  EXPECT_TRUE(RegistryValueExists(RegistryRoot::kLocalMachine, Text(key) + "\\Native"));
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key, KEY_WOW64_64KEY, 0);
}
