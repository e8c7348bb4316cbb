/*
 * Checks MakerNameChinese against the embedded maker map, and checks the map's own size and rows.
 */
#include <gtest/gtest.h>

#include "data/embedded.h"
#include "probes/platform/name_maps.h"

namespace {

TEST(MakerNameChinese, WholeNameTrimmedAndIgnoringCase) {
  struct Case {
    Text maker, expected;
  } cases[] = {
      {"DELL", "戴尔"},        {"Dell", "戴尔"},         {"  DELL \xA1\xA1", "戴尔"},
      {"hp", "惠普"},          {"Onda ", "昂达"},        {"ONDA", "昂达"},
      {"TIMI", "小米"},        {"-HSGM-", "火神科技"},   {"hsgm", "火神科技"},
      {"jixing", "极星"},      {"T-bao", "天宝"},        {"ELSKY", "研盛芯控"},
      {"Dell Inc.", "Dell Inc."}, {"LENOVO", "LENOVO"}, {"HP Inc. ", "HP Inc. "},
      {"", ""},
  };
  // Only a whole name matches, after trimming and ignoring case. Any other text is returned
  // exactly as given.
  for (const Case& c : cases) EXPECT_EQ(MakerNameChinese(c.maker), c.expected) << c.maker;
}

TEST(MakerNameChinese, MapHasItsThirtyThreeRows) {
  Text map = kx_maker_names_text();
  EXPECT_EQ(map.size(), 395u);
  EXPECT_EQ(SplitText(map, "\r\n").size(), 33u);
  // The 9-byte prefix is four letters, the bar and two characters, so each character takes two
  // bytes here.
  EXPECT_EQ(map.substr(0, 9), "DELL|戴尔");
  EXPECT_EQ(map.substr(map.size() - 9), "TIMI|小米");
}

}  // namespace
