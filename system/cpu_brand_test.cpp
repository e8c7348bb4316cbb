#include "system/cpu_brand.h"

#include <gtest/gtest.h>

namespace {

// The registers of the three brand leaves for a 48-byte brand text.
void LeavesOf(const Text& brand, unsigned int registers[12]) {
  for (int r = 0; r < 12; ++r) {
    registers[r] = 0;
    for (int b = 0; b < 4; ++b) {
      size_t at = static_cast<size_t>(r * 4 + b);
      unsigned char byte = at < brand.size() ? static_cast<unsigned char>(brand[at]) : 0;
      registers[r] |= static_cast<unsigned int>(byte) << (8 * b);
    }
  }
}

TEST(BrandFromLeaves, RegistersInOrderLittleEndian) {
  unsigned int registers[12];
  LeavesOf("       Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz", registers);
  EXPECT_EQ(registers[0], 0x20202020u);
  EXPECT_EQ(BrandFromLeaves(0x80000008u, registers), "       Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz");
  // "Genu" as EAX of the first leaf reads G, e, n, u.
  unsigned int genuine[12] = {0x756E6547u};
  EXPECT_EQ(BrandFromLeaves(0x80000004u, genuine), "Genu");
}

TEST(BrandFromLeaves, MissingBrandLeavesGiveNothing) {
  unsigned int registers[12];
  LeavesOf("AMD Athlon(tm) 64 Processor 3200+", registers);
  EXPECT_EQ(BrandFromLeaves(0x80000003u, registers), "");
  EXPECT_EQ(BrandFromLeaves(0x80000000u, registers), "");
  EXPECT_EQ(BrandFromLeaves(0x0000000Du, registers), "");  // a basic leaf number
  EXPECT_EQ(BrandFromLeaves(0x80000004u, registers), "AMD Athlon(tm) 64 Processor 3200+");
}

TEST(BrandFromLeaves, FullBufferWithoutZeroIs48Bytes) {
  unsigned int registers[12];
  LeavesOf(Text(48, 'x'), registers);
  EXPECT_EQ(BrandFromLeaves(0x80000004u, registers), Text(48, 'x'));
}

}  // namespace
