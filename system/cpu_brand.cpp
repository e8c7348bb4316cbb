#include "system/cpu_brand.h"

Text BrandFromLeaves(unsigned int highestExtendedLeaf, const unsigned int registers[12]) {
  // Processors without the brand leaves answer a lower highest leaf; some
  // old ones answer a basic-leaf value instead, which is not an extended one.
  if (highestExtendedLeaf < 0x80000004u || highestExtendedLeaf > 0x8000FFFFu) return "";
  char brand[49] = {};
  for (int r = 0; r < 12; ++r)
    for (int b = 0; b < 4; ++b) brand[r * 4 + b] = static_cast<char>((registers[r] >> (8 * b)) & 0xFF);
  return Text(brand);
}
