// The brand string straight from the processor's identification instruction.
#include "system/cpu_brand.h"

#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif

namespace {

void Identify(unsigned int leaf, unsigned int* registers) {
#if defined(_MSC_VER)
  int values[4] = {};
  __cpuid(values, static_cast<int>(leaf));
  for (int i = 0; i < 4; ++i) registers[i] = static_cast<unsigned int>(values[i]);
#else
  __cpuid(leaf, registers[0], registers[1], registers[2], registers[3]);
#endif
}

}  // namespace

Text ReadProcessorBrandBytes() {
  unsigned int highest[4] = {};
  Identify(0x80000000u, highest);
  unsigned int registers[12] = {};
  // The brand leaves are only asked for when the processor has them.
  if (highest[0] >= 0x80000004u && highest[0] <= 0x8000FFFFu)
    for (unsigned int leaf = 0; leaf < 3; ++leaf) Identify(0x80000002u + leaf, registers + 4 * leaf);
  return BrandFromLeaves(highest[0], registers);
}
