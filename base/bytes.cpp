/*
 * Turns hex digit text and little-endian byte runs into unsigned numbers; the hex readers answer
 * -1 or 0 for anything they cannot read, and the byte readers take at most eight bytes.
 */
#include "base/bytes.h"

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsHexText(const Text& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (HexDigitValue(c) < 0) return false;
  return true;
}

unsigned HexTextValue(const Text& hex) {
  // Eight digits fill 32 bits, so a longer text reads as 0, the same as an empty or non-hex one.
  if (hex.size() > 8 || !IsHexText(hex)) return 0;
  unsigned value = 0;
  for (char c : hex) value = value * 16 + static_cast<unsigned>(HexDigitValue(c));
  return value;
}

uint64_t LittleEndian(const unsigned char* p, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count && i < 8; ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
  return value;
}

uint64_t LittleEndianAt(const Text& bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count && i < 8; ++i) {
    size_t k = static_cast<size_t>(i);
    // Written as k >= size - at so that a huge `at` cannot wrap at + k; from byte 6 of 8 the loop
    // stops at k 2.
    if (at >= bytes.size() || k >= bytes.size() - at) break;
    value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * i);
  }
  return value;
}
