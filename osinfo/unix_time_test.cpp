#include "osinfo/unix_time.h"

#include <gtest/gtest.h>

TEST(FormatUnixTime, CountsSecondsFromEightOClockOnNewYear1970) {
  const struct { const char* input; const char* expected; } cases[] = {
      {"1700000000", "2023-11-15 06:13:20"},  // 22:13:20 UTC on 14 November 2023
      {"999999999", "2001-09-09 09:46:39"},   // nine digits: seconds like any other length
      {"86400000", "1972-09-27 08:00:00"},
      {"0", "1970-01-01 08:00:00"},
      {"-28800", "1970-01-01 00:00:00"},
      {"951782400", "2000-02-29 08:00:00"},   // leap day of a century year
      {"4294967295", "2106-02-07 14:28:15"},  // the largest InstallDate a DWORD holds
      {"1699975999", "2023-11-14 23:33:19"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUnixTime(c.input, 1), c.expected) << c.input;
}

TEST(FormatUnixTime, TwelveHourClockOnlyWhenAsked) {
  EXPECT_EQ(FormatUnixTime("1700000000", 0), "2023-11-15 06:13:20");
  EXPECT_EQ(FormatUnixTime("1699975999", 0), "2023-11-14 11:33:19");
  EXPECT_EQ(FormatUnixTime("1699934400", 0), "2023-11-14 12:00:00");  // noon
  EXPECT_EQ(FormatUnixTime("1699891200", 0), "2023-11-14 12:00:00");  // midnight
  EXPECT_EQ(FormatUnixTime("1699891200", 1), "2023-11-14 00:00:00");
}

TEST(FormatUnixTime, TextWithoutNumberOrDateOutOfRangeGivesNothing) {
  for (const char* input : {"", "abc", "-", "999999999999999", "-99999999999"})
    EXPECT_EQ(FormatUnixTime(input, 1), "") << input;
}
