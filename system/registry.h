// Registry values read by one path text: key path and value name, split at
// the last backslash.
#pragma once
#include "base/text.h"

// The root keys a value path may start from.
enum class RegistryRoot { kClassesRoot, kCurrentConfig, kCurrentUser, kLocalMachine, kUsers };

// A registry value as read: whether its key opened, whether the value itself
// was read, its type (REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3, REG_DWORD 4,
// REG_MULTI_SZ 7, ...) and its bytes. Text values are in GBK with their zero
// units as zero bytes (a REG_SZ ends in one zero byte).
struct RegistryValue {
  bool keyOpened = false;
  bool valueRead = false;
  unsigned long type = 0;
  Text bytes;
};

// Reads one value from the running Windows (the 64-bit view on 64-bit
// Windows). Windows side only.
RegistryValue ReadRegistryValue(RegistryRoot root, const Text& valuePath);
// ReadRegistryValue's bytes, text, number and presence (Windows side only).
Text ReadRegistryBytes(RegistryRoot root, const Text& valuePath);
Text ReadRegistryText(RegistryRoot root, const Text& valuePath);
unsigned int ReadRegistryInt(RegistryRoot root, const Text& valuePath);
bool RegistryValueExists(RegistryRoot root, const Text& valuePath);

// The bytes up to the first zero byte (all when there is none).
Text RegistryValueText(const RegistryValue& value);
// The first four bytes as a little-endian number; missing bytes are 0.
unsigned int RegistryValueNumber(const RegistryValue& value);
// Whether the value counts as present: the key opened and either the path
// names the key's default value or the value has at least one byte of data.
bool IsRegistryValuePresent(const RegistryValue& value, const Text& valuePath);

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
