/*
 * Prefers the system MD5 and falls back to the built-in one when the system answers only blanks.
 */
#include "base/md5.h"

Text Md5Hex(const Text& bytes) {
  Text digest = Md5HexSystem(bytes);
  if (RemoveAllBlanks(digest).empty()) digest = Md5HexBuiltin(bytes);
  return digest;
}
