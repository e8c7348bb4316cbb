// The files the device name tables live in: written whole next to the report
// tool, read back entry by entry through the system's INI reader.
#pragma once
#include <vector>

#include "base/text.h"

// One value of an INI file (GetPrivateProfileStringW with no default, in GBK): ""
// when the file, the section or the key is missing. Section and key names are
// compared without regard to case.
Text ReadIniText(const Text& path, const Text& section, const Text& key);

// Creates or replaces the file with exactly `bytes`; false when that fails.
bool WriteWholeFile(const Text& path, Text bytes);

// What the system's INI reader answers for `key` in `section` of an INI file
// whose bytes are `file`: lines end in LF or CR LF; "[name]" opens a section;
// the first "=" of an entry line ends its key; key and value lose surrounding
// blanks and tabs, and a value wrapped in matching quotes loses them. The
// first match in any section of that name wins. Used by the replay side.
Text IniValueInText(const Text& file, const Text& section, const Text& key);

// Where the entry lines of an INI file start, found by a hash of their key
// that ignores letter case: built once for a file that is read many times.
struct IniKeyIndex {
  std::vector<unsigned int> hashes;  // open addressing; 0 is a free slot
  std::vector<unsigned int> lineBegins;
};
IniKeyIndex IndexIniKeys(const Text& file);
// The same answer as IniValueInText, through the file's index.
Text IndexedIniValue(const Text& file, const IniKeyIndex& index, const Text& section, const Text& key);
