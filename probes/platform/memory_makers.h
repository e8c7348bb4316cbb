// Memory module makers: JEDEC maker codes as firmware spells them, the
// makers' part-number prefixes, and the maker a module line shows.
#pragma once
#include "base/text.h"

struct MemoryMaker {
  Text name;    // as the report shows it (the vendor map makes it Chinese)
  Text family;  // makers of one family (Micron and Crucial) agree
};

// True when the text is a JEDEC maker code in one of the spellings firmware
// uses: "029E", "0x80AD", "80AD000080AD", "AD00000000000000" (the SPD's
// continuation bytes), "JEDEC ID:80 2C", byte-swapped "9801".
bool IsJedecMakerCode(const Text& maker);

// The memory maker a JEDEC code names, or nullptr: both bytes pass parity and
// the bank and identity name a maker of the memory maker list.
const MemoryMaker* MemoryMakerByJedecCode(const Text& maker);

// The maker of a "Module Manufacturer ID" value ("Bank 1, Hex 0xCE", the
// tool may add the JEP106 name in brackets): a listed memory maker, else the
// bracketed name; "" for "Unknown" or a value that names nothing.
Text MakerOfModuleManufacturerId(const Text& value);

// The maker a part number's prefix names ("F4-" G.Skill, "CMK" Corsair), or
// nullptr; the longest listed prefix wins, case ignored.
const MemoryMaker* MemoryMakerByPartPrefix(const Text& part);

// A part number spelled in hexadecimal ("0x48594D50..." for "HYMP...") as
// its text; any other part number unchanged.
Text DecodeHexPartNumber(const Text& part);

// The maker word of a module line, or "" when nothing names the maker:
// the maker text when it is a name; else a JEDEC code that names a memory
// maker the part number's prefix does not contradict; else the Module
// Manufacturer ID; else the part number's prefix.
Text ModuleMakerName(const Text& makerText, const Text& partNumber, const Text& moduleManufacturerId);
