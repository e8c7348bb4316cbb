#include "system/pe_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A minimal image: MZ, the PE offset at byte 60, "PE\0\0" there and the
// optional-header magic 24 bytes further on.
std::vector<unsigned char> Image(unsigned peOffset, unsigned magic, size_t size = 0) {
  std::vector<unsigned char> bytes(size ? size : peOffset + 26 + 200, 0);
  auto put = [&](size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i)
      if (at + i < bytes.size()) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0, 0x5A4D, 2);
  put(0x3C, peOffset, 4);
  put(peOffset, 0x4550, 4);
  put(peOffset + 24, magic, 2);
  return bytes;
}

int Check(const std::vector<unsigned char>& bytes) { return IsPe32PlusHeader(bytes.data(), bytes.size()); }

}  // namespace

TEST(PeHeader, MagicDecidesBetweenPe32AndPe32Plus) {
  EXPECT_TRUE(Check(Image(0x80, 0x20B)));
  EXPECT_TRUE(Check(Image(0xF8, 0x20B)));
  EXPECT_FALSE(Check(Image(0x80, 0x10B)));
  EXPECT_FALSE(Check(Image(0x80, 0x107)));  // ROM image
}

TEST(PeHeader, NotAnImage) {
  std::vector<unsigned char> image = Image(0x80, 0x20B);
  image[0] = 'Z';  // no MZ
  EXPECT_FALSE(Check(image));
  image = Image(0x80, 0x20B);
  image[0x82] = 'X';  // "PE" followed by something other than two zero bytes
  EXPECT_FALSE(Check(image));
  EXPECT_FALSE(IsPe32PlusHeader(nullptr, 4096));
}

TEST(PeHeader, NothingIsReadPastTheEnd) {
  // The image ends right after the magic: still readable.
  EXPECT_TRUE(Check(Image(0x80, 0x20B, 0x80 + 26)));
  // Truncated one byte into the magic, inside the signature, or before byte 64.
  EXPECT_FALSE(Check(Image(0x80, 0x20B, 0x80 + 25)));
  EXPECT_FALSE(Check(Image(0x80, 0x20B, 0x80 + 3)));
  EXPECT_FALSE(Check(Image(0x80, 0x20B, 63)));
  EXPECT_FALSE(Check(Image(0x80, 0x20B, 2)));
  // The offset at byte 60 points beyond the end, or wraps around 32 bits.
  std::vector<unsigned char> image = Image(0x80, 0x20B, 0x100);
  for (unsigned offset : {0x100u, 0xFFFu, 0xFFFFFFFFu, 0xFFFFFFF0u}) {
    for (int i = 0; i < 4; ++i) image[0x3C + i] = static_cast<unsigned char>(offset >> (8 * i));
    EXPECT_EQ(Check(image), 0) << offset;
  }
}
