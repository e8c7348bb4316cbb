/*
 * Checks hex digit and hex text reading, and little-endian reads from raw bytes and from byte
 * texts, against fixed inputs and their expected values.
 */
#include "base/bytes.h"

#include <gtest/gtest.h>

TEST(Bytes, HexDigitsOfEitherCase) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // The characters right next to the digit and letter ranges in ASCII ('/', ':', '@', '`') and a
  // high byte all read as -1.
  for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xB0'}) EXPECT_EQ(HexDigitValue(c), -1) << int(c);
  EXPECT_TRUE(IsHexText("7F2c"));
  EXPECT_FALSE(IsHexText(""));
  EXPECT_FALSE(IsHexText("80 2C"));
}

TEST(Bytes, HexTextTable) {
  struct Case { Text hex; unsigned expected; };
  // Nine digits, a sign and a blank fail like non-hex text, all giving 0, so a result of 0 cannot
  // tell "0" from an unreadable text.
  const Case cases[] = {
      {"10de", 0x10DEu}, {"397D1462", 0x397D1462u}, {"FFFFFFFF", 0xFFFFFFFFu}, {"0", 0u},
      {"xyz", 0u}, {"", 0u}, {"123456789", 0u}, {"12 4", 0u}, {"-1", 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(HexTextValue(c.hex), c.expected) << c.hex;
}

TEST(Bytes, LittleEndianNumbers) {
  const unsigned char bytes[] = {0x4D, 0x5A, 0x90, 0x00, 0x01, 0x02, 0x03, 0x84};
  EXPECT_EQ(LittleEndian(bytes, 1), 0x4Du);
  EXPECT_EQ(LittleEndian(bytes, 2), 0x5A4Du);
  EXPECT_EQ(LittleEndian(bytes, 4), 0x00905A4Du);
  // All eight bytes are read, the last one, 0x84, landing in the top byte of the 64-bit result.
  EXPECT_EQ(LittleEndian(bytes, 8), 0x8403020100905A4Dull);
  const Text text(reinterpret_cast<const char*>(bytes), sizeof bytes);
  EXPECT_EQ(LittleEndianAt(text, 0, 8), 0x8403020100905A4Dull);
  EXPECT_EQ(LittleEndianAt(text, 6, 2), 0x8403u);
  // Bytes past the end read as 0, even from far past it.
  EXPECT_EQ(LittleEndianAt(text, 6, 4), 0x8403u);
  EXPECT_EQ(LittleEndianAt(text, 8, 2), 0u);
  // An offset of SIZE_MAX shows that the bounds test cannot overflow.
  EXPECT_EQ(LittleEndianAt(text, static_cast<size_t>(-1), 4), 0u);
  EXPECT_EQ(LittleEndianAt("", 0, 4), 0u);
}
