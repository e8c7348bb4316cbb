// Screening of firmware text fields: firmware often leaves a template text
// ("To Be Filled By O.E.M.", "PartNum0", "ABCD") or nothing where a name
// belongs. One place decides which field texts are no name at all.
#pragma once
#include "base/text.h"

enum class FieldKind {
  kAny,           // rules that hold for every field
  kMaker,         // system, board and chassis makers
  kProduct,       // system and board products
  kSerial,        // serial numbers
  kMemoryMaker,   // a memory module's maker (type 17)
  kMemoryPart,    // a memory module's part number (type 17)
};

// The field as a careful reader sees it: control characters become blanks,
// then blanks are trimmed at both ends and runs of blanks become one.
Text CleanFieldText(const Text& value);

// True when the field holds no name: empty after cleaning, the tool's own
// "NULL" (a field with no string in the table), no letter or digit, or a
// template text of its kind (compared whole and ignoring case, plus a few
// phrases found anywhere and patterns such as "Manufacturer0" or all zeros).
bool IsAbsentField(const Text& value, FieldKind kind);

// The tool prints "NULL" for a field that has no string in the table: that
// is a blank, and "" is returned; any other text is returned as it is.
Text WithoutToolNull(const Text& value);
