// INI text as the system's INI reader reads it, answered from the bytes of
// a file held in memory.
#pragma once
#include <string_view>
#include <vector>

#include "base/text.h"

// What the system's INI reader answers for `key` in `section` of an INI file
// whose bytes are `file`: lines end in LF or CR LF; "[name]" opens a section;
// the first "=" of an entry line ends its key; key and value lose surrounding
// blanks and tabs, and a value wrapped in matching quotes loses them. The
// first match in any section of that name wins.
Text IniValueInText(std::string_view file, const Text& section, const Text& key);

// Where the entry lines of an INI file start, found by a hash of their key
// that ignores letter case: built once for a file that is read many times.
struct IniKeyIndex {
  std::vector<unsigned int> hashes;  // open addressing; 0 is a free slot
  std::vector<unsigned int> lineBegins;
};
IniKeyIndex IndexIniKeys(std::string_view file);
// The same answer as IniValueInText, through the file's index.
Text IndexedIniValue(std::string_view file, const IniKeyIndex& index, const Text& section, const Text& key);
