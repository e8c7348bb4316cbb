#include "system/folders.h"

#include <gtest/gtest.h>

TEST(FolderTexts, TrailingBackslashAddedOnce) {
  const struct {
    const char* folder;
    const char* expected;
  } cases[] = {
      {"C:\\Windows", "C:\\Windows\\"},
      {"C:\\Windows\\", "C:\\Windows\\"},
      {"C:\\", "C:\\"},
      {"", "\\"},
      // The last byte 0x5C is the second byte of a double-byte character.
      {"D:\\\x95\x5C", "D:\\\x95\x5C\\"},
      {"D:\\\x95\x5C\\", "D:\\\x95\x5C\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithTrailingBackslash(c.folder), c.expected) << c.folder;
}

TEST(FolderTexts, LeadingBlanksRemoved) {
  EXPECT_EQ(RemoveLeadingBlanks("  C:\\a b "), "C:\\a b ");
  EXPECT_EQ(RemoveLeadingBlanks("\xA1\xA1 C:\\x"), "C:\\x");
  EXPECT_EQ(RemoveLeadingBlanks("\tC:\\x"), "\tC:\\x");
  EXPECT_EQ(RemoveLeadingBlanks("   "), "");
}

TEST(FolderTexts, DoubledBackslashesCollapse) {
  EXPECT_EQ(CollapseBackslashes("C:\\Windows\\system32\\\\bcdedit.exe"), "C:\\Windows\\system32\\bcdedit.exe");
  EXPECT_EQ(CollapseBackslashes("\\\\server\\share\\\\x"), "\\\\server\\share\\x");
  EXPECT_EQ(CollapseBackslashes("D:\\\x95\x5C\\x"), "D:\\\x95\x5C\\x");
}
