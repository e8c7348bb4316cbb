#include "system/file_version.h"

#include <gtest/gtest.h>

TEST(VersionTranslationKey, LanguageHighCodePageLowEightDigits) {
  const struct { Text table; const char* key; } cases[] = {
      {Text("\x04\x08\xB0\x04", 4), "080404B0"},
      {Text("\x09\x04\xB0\x04", 4), "040904B0"},
      {Text("\x09\x04\xE4\x04\x04\x08\xB0\x04", 8), "040904E4"},  // only the first entry counts
      {Text("\x00\x00\x00\x00", 4), "00000000"},
      {Text("\xFF\xFF\xFF\xFF", 4), "FFFFFFFF"},
      {Text("\x09\x04", 2), "04090000"},  // missing bytes count as 0
      {Text(), "00000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionTranslationKey(c.table), c.key);
}
