#include "base/text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>

// "未知" in GBK is CE B4 D6 AA; "中" is D6 D0. "丁" is B6 A1 and "啊" B0 A1.
// GBK second bytes can be ASCII letters: "丂" is 81 40 ('@'), "侤" is 81 61 ('a').

TEST(Text, LiteralsAreGbk) {
  const Text unknown = "未知";
  ASSERT_EQ(unknown.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(unknown[0]), 0xCE);
  EXPECT_EQ(static_cast<unsigned char>(unknown[1]), 0xB4);
  EXPECT_EQ(static_cast<unsigned char>(unknown[2]), 0xD6);
  EXPECT_EQ(static_cast<unsigned char>(unknown[3]), 0xAA);
}

TEST(Text, FindTable) {
  struct Case { Text text, what; int start; bool ignoreCase; int expected; };
  const Case cases[] = {
      {"abcabc", "c", 1, false, 3},
      {"abcabc", "c", 4, false, 6},
      {"abcabc", "C", 1, false, -1},
      {"abcabc", "C", 1, true, 3},
      {"abc", "", 1, false, 1},
      {"", "", 1, false, -1},
      {"abc", "abcd", 1, false, -1},
      {"abc", "a", 0, false, 1},
      {"abc", "a", -5, false, 1},
      // "中" is D6 D0: searching "\xD0\xD6" must not match across "中中".
      {"中中", "\xD0\xD6", 1, false, -1},
      // The second byte of "侤" (81 61) is 'a': never a match start.
      {"侤", "a", 1, true, -1},
      {"侤a", "A", 1, true, 3},
      // A needle with a double-byte character compares it exactly, even when
      // its second byte is an ASCII letter (81 61 must not match 81 41).
      {"\x81\x41", "侤", 1, true, -1},
      {"x未知y", "知Y", 1, true, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindText(c.text, c.what, c.start, c.ignoreCase), c.expected)
        << c.text << " / " << c.what << " from " << c.start;
}

TEST(Text, ReplaceDoesNotRescanWhatItInserted) {
  EXPECT_EQ(ReplaceText("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceText("abab", "ab", "b"), "bb");
  EXPECT_EQ(ReplaceText("xAxa", "a", "-", 1, -1, true), "x-x-");
  EXPECT_EQ(ReplaceText("xAxa", "a", "-"), "xAx-");
  EXPECT_EQ(ReplaceText("aaaa", "a", "b", 1, 2), "bbaa");
  EXPECT_EQ(ReplaceText("aaaa", "a", "b", 3), "aabb");
  EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceText("侤a", "a", "b"), "侤b");
}

TEST(Text, SplitTable) {
  struct Case { Text text, delimiter; TextList expected; };
  const Case cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,b,", ",", {"a", "b"}},
      {"a,b,,", ",", {"a", "b", ""}},
      {"", ",", {}},
      {"abc", "", {"abc"}},
      {"a\r\nb", "\r\n", {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, c.delimiter), c.expected) << c.text;
}

TEST(Text, BlanksAreSpaceAndIdeographicSpace) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("\xA1\xA1 a\xA1\xA1"), "a");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimBlanks("   "), "");
  // "丁" ends in A1 and "啊" too: "丁\xA1..." must not lose a byte of "丁".
  EXPECT_EQ(TrimBlanks("丁\xA1\xA1"), "丁");
  EXPECT_EQ(TrimBlanks("x丁"), "x丁");
  EXPECT_EQ(RemoveAllBlanks(" a \xA1\xA1 b\t"), "ab\t");
  EXPECT_EQ(RemoveAllBlanks("丁啊"), "丁啊");
}

TEST(Text, UpperCaseTouchesAsciiLettersOnly) {
  EXPECT_EQ(UpperAscii("abz{`AZ"), "ABZ{`AZ");
  EXPECT_EQ(UpperAscii("侤a"), "侤A");  // the 'a' inside 侤 stays
  EXPECT_TRUE(EqualsIgnoreCase("No Battery", "NO BATTERY"));
  EXPECT_FALSE(EqualsIgnoreCase("NO BATTERY ", "NO BATTERY"));
}

TEST(Text, Middle) {
  EXPECT_EQ(MiddleText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(MiddleText("abcdef", 5, 10), "ef");
  EXPECT_EQ(MiddleText("abcdef", 7, 1), "");
  EXPECT_EQ(MiddleText("abcdef", 0, 1), "");
  EXPECT_EQ(MiddleText("abcdef", 1, 0), "");
  EXPECT_EQ(MiddleText("abcdef", 1, -1), "");
}

TEST(Text, ToNumberTable) {
  struct Case { Text text; double expected; };
  const Case cases[] = {
      {"42", 42}, {"  -3.5kg", -3.5}, {"1e3x", 1000}, {"1e", 1}, {".5", 0.5},
      {"abc", 0}, {"", 0}, {"0x1A", 0}, {"inf", 0}, {"+7", 7},
      {"\xA3\xB1\xA3\xB6", 16},                 // full-width "16"
      {"\xA1\xA1\xA3\xAD\xA3\xB2.5", -2.5},     // ideographic space, full-width minus and 2
      {"16384 MB", 16384}, {"\t8", 8},
      // Beyond a double's range: the largest finite value, never infinity.
      {"1e999", DBL_MAX}, {"-1e999", -DBL_MAX}, {"\xA3\xB1" "e999", DBL_MAX}, {"1e-999", 0},
      {"1" + Text(400, '0'), DBL_MAX},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.expected) << c.text;
}

TEST(Text, NumberToTextUsesThirteenSignificantDigits) {
  EXPECT_EQ(NumberToText(15.8), "15.8");
  EXPECT_EQ(NumberToText(16.0), "16");
  EXPECT_EQ(NumberToText(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumberToText(1.0 / 3), "0.3333333333333");
  EXPECT_EQ(NumberToText(1e20), "1e+20");
  EXPECT_EQ(NumberToText(-2.5), "-2.5");
  EXPECT_EQ(IntegerToText(-12), "-12");
}

TEST(Text, TextBetweenTable) {
  struct Case { Text text, start, end; int position; Text expected; };
  const Case cases[] = {
      {"Name: A\r\nHW Name: B\r\n", "Name: ", "\r\n", 0, "A"},
      {"HW Name: B\r\nName: A\r\n", "Name: ", "\r\n", 0, "B"},
      {"VENDOR: X\r\n", "vendor: ", "\r\n", 0, "X"},
      {"abc Key: ", "Key: ", "\r\n", 0, ""},   // start marker at the very end
      {"Key: v\r\n", "Key: ", "", 0, ""},      // empty end marker
      {"before word after", "", " ", 0, "before"},
      {"a=1;a=2;", "a=", ";", 5, "2"},
      {"say \"hi\" now", "#引号", "#引号", 0, "hi"},
      {"", "", "\r\n", 0, ""},
      {"Key: 未知\r\n", "key: ", "\r\n", 0, "未知"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextBetween(c.text, c.start, c.end, c.position), c.expected) << c.text;
}

TEST(Text, CollectBetween) {
  const Text text = "HWID: A\r\nx\r\nhwid: BB\r\n";
  EXPECT_EQ(CollectBetween(text, "HWID: ", "\r\n"), (TextList{"A", "BB"}));
  // The start marker as given, in front of each value.
  EXPECT_EQ(SurroundEach(CollectBetween(text, "HWID: ", "\r\n"), "HWID: ", ""),
            (TextList{"HWID: A", "HWID: BB"}));
  EXPECT_EQ(SurroundEach(CollectBetween(text, "HWID: ", "\r\n"), "<", "\r\n>"),
            (TextList{"<A\r\n>", "<BB\r\n>"}));
  // Items of maxLength bytes or more are left out.
  EXPECT_EQ(ShorterThan(CollectBetween(text, "HWID: ", "\r\n"), 2), (TextList{"A"}));
  EXPECT_EQ(ShorterThan(SurroundEach(CollectBetween(text, "HWID: ", "\r\n"), "<", ">"), 4),
            (TextList{"<A>"}));
  // The next search starts right after the previous start marker, so a start
  // marker inside a value is found again.
  EXPECT_EQ(CollectBetween("[a[b]", "[", "]"), (TextList{"a[b", "b"}));
  // No end marker after the last start: the collection stops there.
  EXPECT_EQ(CollectBetween("[a][b", "[", "]"), (TextList{"a"}));
  EXPECT_EQ(CollectBetween("abc", "", "]"), TextList{});
  EXPECT_EQ(CollectBetween("[a]", "[", ""), TextList{});
  // From a position: the first value is skipped.
  EXPECT_EQ(CollectBetweenFrom(text, "HWID: ", "\r\n", 2), (TextList{"BB"}));
  EXPECT_EQ(CollectBetweenFrom(text, "HWID: ", "\r\n", -3), (TextList{"A", "BB"}));
}

TEST(Text, SplitIgnoringCase) {
  struct Case { Text text, delimiter; TextList expected; };
  const Case cases[] = {
      {"x- Table:a- TABLE:b- table:", "- Table:", {"x", "a", "b"}},
      {"- Disk:a- Disk:- Disk:b", "- Disk:", {"", "a", "", "b"}},
      {"", "- Disk:", {}},
      {"abc", "", {"abc"}},
      // A value that happens to hold the marker the split used to put in
      // place of each delimiter is not cut there.
      {"a///**++//b- Disk:c", "- Disk:", {"a///**++//b", "c"}},
      // The second byte of "侤" (81 61) is 'a': never a match start.
      {"侤A侤", "a", {"侤", "侤"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitIgnoringCase(c.text, c.delimiter), c.expected) << c.text;
}

TEST(Text, ReplaceAllIgnoringCase) {
  EXPECT_EQ(ReplaceAllIgnoringCase("it's 'q'", "'", ""), "its q");
  EXPECT_EQ(ReplaceAllIgnoringCase("aAbB", {{"a", "1"}, {"B", "2"}}), "1122");
  // Each pair works on the result of the one before.
  EXPECT_EQ(ReplaceAllIgnoringCase("ab", {{"a", "b"}, {"b", "c"}}), "cc");
  EXPECT_EQ(ReplaceAllIgnoringCase("ab", "", "x"), "ab");
  EXPECT_EQ(ReplaceAllIgnoringCase("ab", {{"", "x"}, {"B", "y"}}), "ay");
  // A count and a start position are ReplaceText's.
  EXPECT_EQ(ReplaceText("aAaa", "a", "b", 1, 1, true), "bAaa");
  EXPECT_EQ(ReplaceText("aaAa", "a", "b", 3, -1, true), "aabb");
}

TEST(Text, CountsPastTheIntRangeAreHeldAtItsEnd) {
  EXPECT_EQ(CountToInt(0), 0);
  EXPECT_EQ(CountToInt(7), 7);
  EXPECT_EQ(CountToInt(static_cast<size_t>(INT_MAX)), INT_MAX);
  EXPECT_EQ(CountToInt(static_cast<size_t>(INT_MAX) + 1), INT_MAX);
  EXPECT_EQ(CountToInt(SIZE_MAX), INT_MAX);
}
