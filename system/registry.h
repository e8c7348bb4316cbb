// Registry values read by one path text: key path and value name, split at
// the last backslash.
#pragma once
#include "base/text.h"

// Root key numbers. Only these five are valid; any other number reads
// nothing.
const unsigned long kHkeyClassesRoot = 1;
const unsigned long kHkeyCurrentConfig = 2;
const unsigned long kHkeyCurrentUser = 3;
const unsigned long kHkeyLocalMachine = 4;
const unsigned long kHkeyUsers = 5;

// The value's raw bytes; "" when it is missing or unreadable.
Text ReadRegistryBytes(unsigned long root, const Text& valuePath);
// The bytes up to the first zero byte (all when there is none).
Text ReadRegistryText(unsigned long root, const Text& valuePath);
// The first four bytes as a little-endian signed integer; missing bytes are 0.
int ReadRegistryInt(unsigned long root, const Text& valuePath);
// 1 when the key opens and either the value name is empty or the value has
// at least one byte of data; else 0.
int RegistryValueExists(unsigned long root, const Text& valuePath);

// A value path split at its last backslash (never inside a double-byte
// character). Without a backslash the whole path is the key and the value
// name is empty (the default value); a trailing backslash stays on the key
// path and also names the default value.
struct RegistryPath {
  Text keyPath;
  Text valueName;
};
RegistryPath SplitRegistryPath(const Text& valuePath);

// Whether the reader asks for the 64-bit view: the native processor
// architecture is IA-64 (6), x64 (9) or ARM64 (12), where a 32-bit program
// runs in WOW64. 32-bit systems open keys without a view flag.
bool UsesNativeRegistryView(unsigned short processorArchitecture);
