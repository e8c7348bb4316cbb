// INI files on disk, read through the system's INI reader (Windows side).
#pragma once
#include "base/text.h"

// One value of an INI file (GetPrivateProfileStringW with no default, in GBK): ""
// when the file, the section or the key is missing. Section and key names are
// compared without regard to case.
Text ReadIniText(const Text& path, const Text& section, const Text& key);

// Creates or replaces the file with exactly `bytes`; false when that fails.
bool WriteWholeFile(const Text& path, Text bytes);
