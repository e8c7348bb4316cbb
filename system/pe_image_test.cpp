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

namespace {

struct Section {
  unsigned virtualSize, virtualAddress, rawSize, rawOffset;
};

// Headers with a PE32+ optional header of 240 bytes (or a PE32 one of 224)
// and these sections.
std::vector<unsigned char> Headers(const std::vector<Section>& sections, size_t size = 4096, bool pe32 = false) {
  const unsigned optionalSize = pe32 ? 224 : 240;
  std::vector<unsigned char> bytes = Image(0x80, pe32 ? 0x10B : 0x20B, size);
  auto put = [&](size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i)
      if (at + i < bytes.size()) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0x80 + 6, static_cast<unsigned>(sections.size()), 2);
  put(0x80 + 20, optionalSize, 2);
  size_t at = 0x80 + 24 + optionalSize;
  for (const Section& s : sections) {
    put(at + 8, s.virtualSize, 4);
    put(at + 12, s.virtualAddress, 4);
    put(at + 16, s.rawSize, 4);
    put(at + 20, s.rawOffset, 4);
    at += 40;
  }
  return bytes;
}

}  // namespace

TEST(PeHeader, ImageFileOffsetFindsTheSectionsBytesInTheFile) {
  // .text, .rdata (padded with zeros in memory past its raw bytes), .rsrc
  // (raw bytes rounded up past what is mapped).
  std::vector<unsigned char> headers =
      Headers({{0x1800, 0x1000, 0x2000, 0x1000}, {0x5000, 0x3000, 0x3000, 0x3000}, {0x1100, 0x8000, 0x2000, 0x6000}});
  struct Case {
    uint64_t rva, size;
    bool found;
    uint64_t offset;
  } cases[] = {
      {0x1000, 0x10, true, 0x1000},     // start of the first section
      {0x1234, 0x15cc, true, 0x1234},   // up to the end of its mapped bytes
      {0x1234, 0x15cd, false, 0},       // one byte into the padding
      {0x3010, 0x2ff0, true, 0x3010},   // all of .rdata's raw bytes
      {0x3010, 0x2ff1, false, 0},       // one into the zeros only memory has
      {0x6000, 0x10, false, 0},         // the zeros alone
      {0x8100, 0x1000, true, 0x6100},   // a resource
      {0x9100, 0x10, false, 0},         // past what .rsrc maps
      {0x0800, 0x10, false, 0},         // the headers themselves: no section
      {0x8000, ~0ull, false, 0},        // a size that wraps
  };
  for (const Case& c : cases) {
    uint64_t offset = 0;
    EXPECT_EQ(ImageFileOffset(headers.data(), headers.size(), c.rva, c.size, offset), c.found) << std::hex << c.rva;
    if (c.found) EXPECT_EQ(offset, c.offset) << std::hex << c.rva;
  }
}

TEST(PeHeader, ImageFileOffsetReadsThe32BitProgramsTableToo) {
  // The section table follows the shorter optional header of a PE32 image.
  std::vector<unsigned char> headers = Headers({{0x800, 0x1000, 0x800, 0x400}, {0x2000, 0x2000, 0x2000, 0xC00}},
                                               4096, true);
  uint64_t offset = 0;
  ASSERT_TRUE(ImageFileOffset(headers.data(), headers.size(), 0x2100, 0x100, offset));
  EXPECT_EQ(offset, 0xD00u);
  ASSERT_TRUE(ImageFileOffset(headers.data(), headers.size(), 0x1000, 0x800, offset));
  EXPECT_EQ(offset, 0x400u);
}

TEST(PeHeader, ImageFileOffsetRefusesHeadersItCannotRead) {
  std::vector<unsigned char> headers = Headers({{0x1000, 0x1000, 0x1000, 0x400}});
  uint64_t offset = 0;
  ASSERT_TRUE(ImageFileOffset(headers.data(), headers.size(), 0x1000, 4, offset));
  // The section table reaches past the bytes given.
  EXPECT_FALSE(ImageFileOffset(headers.data(), 0x80 + 24 + 240 + 39, 0x1000, 4, offset));
  // Not an image.
  headers[0] = 'Z';
  EXPECT_FALSE(ImageFileOffset(headers.data(), headers.size(), 0x1000, 4, offset));
  EXPECT_FALSE(ImageFileOffset(nullptr, 0, 0x1000, 4, offset));
}
