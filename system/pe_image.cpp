#include "system/pe_image.h"

#include <cstdint>

#include "base/bytes.h"

bool IsPe32PlusHeader(const unsigned char* view, std::size_t size) {
  if (!view || size < 64 || LittleEndian(view, 2) != 0x5A4D) return false;
  uint64_t peOffset = LittleEndian(view + 0x3C, 4);
  if (peOffset + 4 > size || LittleEndian(view + peOffset, 4) != 0x4550) return false;
  uint64_t magicOffset = peOffset + 24;
  if (magicOffset + 2 > size) return false;
  return LittleEndian(view + magicOffset, 2) == 0x20B;
}
