#include "base/md5.h"

// A recorded machine has no cryptographic provider: Md5Hex takes the built-in
// path, whose digits are the same (in upper case).
Text Md5HexSystem(const Text&) { return ""; }
