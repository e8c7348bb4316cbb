// Registry values read by one path text: key path and value name, split at
// the last backslash.
#pragma once
#include "report/text.h"

// Root key numbers as Windows defines them.
const unsigned long kHkeyClassesRoot = 0x80000000ul;
const unsigned long kHkeyCurrentUser = 0x80000001ul;
const unsigned long kHkeyLocalMachine = 0x80000002ul;
const unsigned long kHkeyUsers = 0x80000003ul;

// The value's raw bytes; "" when it is missing or unreadable.
Text ReadRegistryBytes(unsigned long root, const Text& valuePath);
// The bytes up to the first zero byte (all when there is none).
Text ReadRegistryText(unsigned long root, const Text& valuePath);
// The first four bytes as a little-endian signed integer; missing bytes are 0.
int ReadRegistryInt(unsigned long root, const Text& valuePath);
int RegistryValueExists(unsigned long root, const Text& valuePath);
