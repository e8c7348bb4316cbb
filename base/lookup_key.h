// The lookup key of the device name tables: a hardware ID combined byte by
// byte with the table byte mask, as upper-case hex, followed by nine digits of
// the MD5 digest of the table key text. The build's table generator and the
// program share this code, so the tables and the lookups always agree.
#pragma once
#include "base/text.h"

constexpr unsigned char kTableByteMask = 0x5B;
constexpr const char kTableKeyText[] = "Kx7tNmQ";  // 7 ASCII characters
// The revision part of the display table's AMD entries that name a device
// whatever its revision (PCI\VEN_1002&DEV_xxxx&REV_ANY): AMD lists every
// revision of it under one name.
constexpr const char kAnyRevision[] = "REV_ANY";

// Two upper-case hex digits per byte ("%02X"), no separators.
Text HexUpper(const Text& bytes);

// The key of `id` given the MD5 hex digest (either case) of kTableKeyText:
// "" when the ID is only blanks, else HexUpper(id XOR mask) + digest
// characters 3 to 11 in upper case (2 x length + 9 characters).
Text LookupKeyWithDigest(const Text& id, const Text& keyTextDigest);
