// The brand string straight from the processor's identification instruction.
#include "probes/platform/processor.h"

#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif

namespace {

void Identify(unsigned int leaf, unsigned int registers[4]) {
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
  unsigned int registers[4] = {};
  // Leaf 0x80000000 gives the highest extended leaf; without the three brand
  // leaves there is no brand string to read.
  Identify(0x80000000u, registers);
  if (registers[0] < 0x80000004u || registers[0] > 0x8000FFFFu) return "";
  char brand[49] = {};
  for (unsigned int leaf = 0; leaf < 3; ++leaf) {
    Identify(0x80000002u + leaf, registers);
    // EAX, EBX, ECX, EDX in turn, each little-endian.
    for (int r = 0; r < 4; ++r)
      for (int b = 0; b < 4; ++b)
        brand[leaf * 16 + r * 4 + b] = static_cast<char>((registers[r] >> (8 * b)) & 0xFF);
  }
  return Text(brand);
}
