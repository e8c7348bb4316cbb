/*
 * Worked cases for the number helpers: halves and signs in rounding, GB texts, truncation clamped
 * at both range ends and for NaN, the whole-number tolerance and line counts.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

TEST(Numbers, RoundingHalvesAwayFromZero) {
  struct Case { double value; int decimals; double expected; };
  // 0.25 and 2.5 are exact halves and go up; negative halves go to -3 and -0.1, away from zero.
  const Case cases[] = {
      {0.05, 1, 0.1}, {0.25, 1, 0.3}, {15.84, 1, 15.8}, {15.85, 1, 15.9}, {0.5, 0, 1},
      {0.25, 0, 0}, {2.5, 0, 3}, {-2.5, 0, -3}, {-0.05, 1, -0.1}, {0, 1, 0}, {0.999, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(RoundForDisplay(c.value, c.decimals), c.expected) << c.value;
}

TEST(Numbers, FormatGigabytes) {
  struct Case { double value; Text expected; };
  // 16218 / 1024 is about 15.84, so 15.8; 0.04 rounds to 0 and prints with no decimal point.
  const Case cases[] = {
      {16384 / 1024.0, "16"}, {16218 / 1024.0, "15.8"}, {8092 / 1024.0, "7.9"},
      {0.999, "1"}, {0, "0"}, {0.04, "0"}, {1.25, "1.3"}, {1023.96, "1024"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGigabytes(c.value), c.expected) << c.value;
}

TEST(Numbers, FormatGigabytesOfNumbersBeyondTheIntegerRange) {
  // 1e300 is whole and far past the 64-bit range, so its text is the clamped LLONG_MAX.
  EXPECT_EQ(FormatGigabytes(1e300), "9223372036854775807");
  EXPECT_EQ(FormatGigabytes(-1e300), "-9223372036854775808");
  EXPECT_EQ(FormatGigabytes(DBL_MAX), "9223372036854775807");
}

TEST(Numbers, TruncationHoldsOutOfRangeValuesAtTheEnds) {
  struct Case { double value; long long whole; int small; };
  // 3e9 fits a long long but not an int, so only the int result clamps.
  const Case cases[] = {
      {3.9, 3, 3},
      {-3.9, -3, -3},
      {0, 0, 0},
      {NAN, 0, 0},
      {INFINITY, LLONG_MAX, INT_MAX},
      {-INFINITY, LLONG_MIN, INT_MIN},
      {DBL_MAX, LLONG_MAX, INT_MAX},
      {-DBL_MAX, LLONG_MIN, INT_MIN},
      {9223372036854775808.0, LLONG_MAX, INT_MAX},      // 2^63, one past the end
      {-9223372036854775808.0, LLONG_MIN, INT_MIN},     // -2^63, the end itself
      {9.2e18, 9200000000000000000LL, INT_MAX},
      {3e9, 3000000000LL, INT_MAX},
      {-3e9, -3000000000LL, INT_MIN},
      {2147483647.5, 2147483647LL, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateToInteger(c.value), c.whole) << c.value;
    EXPECT_EQ(TruncateToInt(c.value), c.small) << c.value;
  }
}

TEST(Numbers, WholeNumberTolerance) {
  EXPECT_TRUE(IsWholeNumber(16.0));
  // 16.00000001 is 1e-8 from 16, inside the 1e-7 tolerance.
  EXPECT_TRUE(IsWholeNumber(16.00000001));
  EXPECT_FALSE(IsWholeNumber(16.001));
  EXPECT_TRUE(IsWholeNumber(-3.0));
}

TEST(Numbers, CountLines) {
  EXPECT_EQ(CountLines(""), 0);
  EXPECT_EQ(CountLines("a"), 1);
  // Only LF ends a line; CR is counted as text.
  EXPECT_EQ(CountLines("a\r\n"), 1);
  EXPECT_EQ(CountLines("a\r\nb"), 2);
  EXPECT_EQ(CountLines("a\r\n\r\n"), 2);
}
