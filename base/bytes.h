// Hexadecimal digits and little-endian numbers in byte texts.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/text.h"

// The value of one hex digit of either case, or -1.
int HexDigitValue(char c);
// Whether `text` is one or more hex digits.
bool IsHexText(const Text& text);
// The value of one to eight hex digits ("10DE", either case); 0 for an empty
// text, a longer one or one that is not all hex digits.
unsigned HexTextValue(const Text& hex);

// The unsigned number in `count` bytes (1 to 8) at `p`, least significant
// byte first.
uint64_t LittleEndian(const unsigned char* p, int count);
// The same from byte `at` of a byte text; bytes past its end read as 0.
uint64_t LittleEndianAt(const Text& bytes, size_t at, int count);
