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

bool ImageFileOffset(const unsigned char* headers, std::size_t headersSize, uint64_t rva, uint64_t size,
                     uint64_t& fileOffset) {
  if (!headers || headersSize < 64 || LittleEndian(headers, 2) != 0x5A4D) return false;
  uint64_t peOffset = LittleEndian(headers + 0x3C, 4);
  if (peOffset + 24 > headersSize || LittleEndian(headers + peOffset, 4) != 0x4550) return false;
  uint64_t sectionCount = LittleEndian(headers + peOffset + 6, 2);
  uint64_t optionalSize = LittleEndian(headers + peOffset + 20, 2);
  uint64_t table = peOffset + 24 + optionalSize;
  if (table + sectionCount * 40 > headersSize) return false;
  for (uint64_t i = 0; i < sectionCount; ++i) {
    const unsigned char* section = headers + table + i * 40;
    uint64_t virtualSize = LittleEndian(section + 8, 4);
    uint64_t virtualAddress = LittleEndian(section + 12, 4);
    uint64_t rawSize = LittleEndian(section + 16, 4);
    uint64_t rawOffset = LittleEndian(section + 20, 4);
    // What the file holds of the section: its raw bytes, and of those only
    // the ones that are mapped.
    uint64_t fromFile = virtualSize != 0 && virtualSize < rawSize ? virtualSize : rawSize;
    if (rva < virtualAddress || rva - virtualAddress >= fromFile) continue;
    if (size > fromFile - (rva - virtualAddress)) return false;
    fileOffset = rawOffset + (rva - virtualAddress);
    return true;
  }
  return false;
}
