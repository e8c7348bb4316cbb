// MD5 digests (RFC 1321) as hexadecimal text.
#pragma once
#include "base/text.h"

// The system's cryptographic provider first (lower case); when it gives
// nothing, the built-in computation (upper case).
Text Md5Hex(const Text& bytes);

// 32 lower-case hex digits from the Windows cryptography provider, or "" when
// any provider call fails. Recorded machines have no provider and answer "",
// so replay always takes the built-in path.
Text Md5HexSystem(const Text& bytes);

// 32 upper-case hex digits, computed here; never fails.
Text Md5HexBuiltin(const Text& bytes);
