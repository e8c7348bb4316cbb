/*
 * Checks the built-in MD5 against known digests: the RFC test strings, every length up to the
 * vector maximum, bytes above 127 and zero bytes, and that Md5Hex matches it whichever path
 * answers.
 */
#include <gtest/gtest.h>

#include "base/md5.h"
#include "base/md5_vectors.h"

TEST(Md5Builtin, Rfc1321Vectors) {
  struct Case {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Md5HexBuiltin(c.input), c.digest) << '"' << c.input << '"';
}

// Every length from 0 to 200 bytes crosses the block edges (55/56, 63/64/65,
// 119/120, 127/128...), where the padding needs one or two extra blocks.
TEST(Md5Builtin, EveryLengthUpTo200MatchesReferenceDigests) {
  // Prefixes of this one input give every length from 0 to the maximum.
  const Text input = Md5VectorInput();
  // The reference digests are upper-cased to match the built-in's case.
  for (int n = 0; n <= kMd5VectorMaxLength; ++n)
    EXPECT_EQ(Md5HexBuiltin(input.substr(0, n)), UpperAscii(kMd5VectorDigests[n])) << "length " << n;
}

TEST(Md5Builtin, BytesAbove127AndZeroBytesCount) {
  // The length argument keeps the single zero byte, which a bare string literal would drop.
  EXPECT_EQ(Md5HexBuiltin(Text("\0", 1)), "93B885ADFE0DA089CDF634904FD59F71");
  // Bytes above 127 must be taken unsigned, and a zero inside the input is data.
  EXPECT_EQ(Md5HexBuiltin("\xFF\xFE"), "F3B25701FE362EC84616A93A45CE9998");
  EXPECT_EQ(Md5HexBuiltin("\xFF"), "00594FD4F42BA43FC1CA0427A0576295");
  EXPECT_EQ(Md5HexBuiltin(Text("a\0b", 3)), "70350F6027BCE3713F6B76473084309B");
}

TEST(Md5, AnswersSameDigitsAsBuiltinWhicheverPathAnswers) {
  // Lengths around the 56- and 64-byte edges; Md5Hex may answer in either case, so only
  // upper-cased digits are compared.
  for (int n : {0, 7, 55, 56, 63, 64, 65}) {
    Text input = Md5VectorInput().substr(0, n);
    Text digest = Md5Hex(input);
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_EQ(UpperAscii(digest), Md5HexBuiltin(input));
  }
}
