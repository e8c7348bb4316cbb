#include "system/pe_image.h"

#include <cstdint>

namespace {

uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

}  // namespace

bool IsPe32PlusHeader(const unsigned char* view, std::size_t size) {
  if (!view || size < 64 || Little(view, 2) != 0x5A4D) return false;
  uint64_t peOffset = Little(view + 0x3C, 4);
  if (peOffset + 4 > size || Little(view + peOffset, 4) != 0x4550) return false;
  uint64_t magicOffset = peOffset + 24;
  if (magicOffset + 2 > size) return false;
  return Little(view + magicOffset, 2) == 0x20B;
}
