// Version resources: the FileVersion string of a file's first translation.
#pragma once
#include "base/text.h"

// The FileVersion text, or "" on failure. When the version resource cannot
// be sized, read or asked for its translation table, `errorMessage` names the
// failed step; a missing FileVersion string leaves it untouched.
Text ReadFileVersion(const Text& path, Text& errorMessage);

// Eight upper-case hex digits from the first four bytes of a translation
// table (language in the high half, code page in the low half); bytes the
// table lacks count as 0. Language 0x0804 with code page 0x04B0 gives
// "080404B0".
Text VersionTranslationKey(const Text& translationTable);

// The messages of ReadFileVersion's three failing steps.
extern const char kVersionSizeFailed[];
extern const char kVersionInfoFailed[];
extern const char kVersionQueryFailed[];
