// SMBIOS (DMI) structure tables: loading a saved or firmware-provided table
// and decoding it into the "SMBIOS:" section of the report tool.
#pragma once
#include <cstdint>

#include "base/text.h"
#include "tool/yaml_writer.h"

struct SmbiosImage {
  Text table;           // the structure table alone
  int major = 0;        // SMBIOS version; 0 when the source does not say
  int minor = 0;
  int docrev = 0;
  Text source;          // "RSMB", "dump" (entry point first) or "table"
};

// Takes apart the three forms a table comes in: the blob that
// GetSystemFirmwareTable('RSMB') returns (8-byte header first), a
// `dmidecode --dump-bin` file (entry point first), or the raw structure
// table (as Linux exposes /sys/firmware/dmi/tables/DMI). Returns 1, or 0
// with `error` set when nothing usable is in `data`.
int LoadSmbiosImage(const Text& data, SmbiosImage& image, Text& error);
// The firmware blob only (header checked); used for the machine's own table.
int LoadSmbiosFirmwareBlob(const Text& data, SmbiosImage& image, Text& error);

// One structure found by the walker. Every offset lies inside the table.
struct SmbiosStructure {
  int type = 0;
  int length = 0;       // formatted area
  int handle = 0;
  Text formatted;       // the formatted area (length bytes)
  TextList strings;     // the string set, string 1 first
};

// Walks the table: stops at End-of-Table (type 127, included), at a header
// whose length is below 4, or where a structure or its strings would run
// past the end of the table; never reads outside the table. `problem` says
// why the walk stopped early ("" when the table walked cleanly).
std::vector<SmbiosStructure> WalkSmbiosTable(const Text& table, Text& problem);

// Adds the "SMBIOS" section: a "- DMI" row, then one "- Table" row per
// structure. `jep106` is the content of jep106.ids (may be empty).
void DecodeSmbiosImage(const SmbiosImage& image, const Text& jep106, YamlWriter& writer);

// Pieces, exposed for tests.
Text SmbiosTypeName(int type);
Text ChassisTypeName(int code);
Text MemoryTypeName(int code);
Text MemoryFormFactorName(int code);
Text ProcessorUpgradeName(int code);
// Memory size of a type 17 structure in bytes; -1: no module, -2: unknown.
long long MemoryDeviceBytes(const SmbiosStructure& s);
// The name of bank `bank` (1-based), identity byte `code` (with its parity
// bit) in jep106.ids; "" when unknown or the parity is wrong.
Text Jep106Name(const Text& jep106, int bank, int code);
