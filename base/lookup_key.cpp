/*
 * Builds the name-table lookup keys: each ID byte is XORed with the mask and written as two
 * upper-case hex digits, then nine digest characters follow; a blank ID gives no key.
 */
#include "base/lookup_key.h"

Text HexUpper(const Text& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  Text hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

Text LookupKeyWithDigest(const Text& id, const Text& keyTextDigest) {
  if (RemoveAllBlanks(id).empty()) return "";
  Text masked = id;
  for (char& byte : masked) byte = static_cast<char>(static_cast<unsigned char>(byte) ^ kTableByteMask);
  return HexUpper(masked) + UpperAscii(MiddleText(keyTextDigest, 3, 9));
}
