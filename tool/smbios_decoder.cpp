/*
 * Turns an SMBIOS dump, entry-point file, firmware blob or bare structure table into YAML rows.
 * LoadSmbiosImage works out which of these forms the bytes are and fills an SmbiosImage with the
 * version, a source tag and the structure table bytes. DecodeSmbiosImage then splits that table
 * with WalkSmbiosTable, writes a DMI summary row, and adds one row per structure with its type,
 * length, handle and description. Types 0, 1, 2, 3, 4, 7, 9, 16, 17 and 19 are also decoded field
 * by field through a Fields view, whose Has check gates each field on the structure's declared
 * length. Coded values are named from lookup tables that fall back to "<OUT OF SPEC>", and memory
 * maker codes are looked up in the jep106 text the caller passes in.
 */
#include "tool/smbios_decoder.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/tool_output_keys.h"

using namespace tool_keys;

namespace {

// Little-endian fields; bytes past the end of the data read as 0.
unsigned Byte(const Text& d, size_t at) { return static_cast<unsigned>(LittleEndianAt(d, at, 1)); }
unsigned Word(const Text& d, size_t at) { return static_cast<unsigned>(LittleEndianAt(d, at, 2)); }
uint32_t Dword(const Text& d, size_t at) { return static_cast<uint32_t>(LittleEndianAt(d, at, 4)); }
uint64_t Qword(const Text& d, size_t at) { return LittleEndianAt(d, at, 8); }

// Produces uppercase hex, zero-padded to at least `digits` places. For example, Hex(0x1A, 4) gives
// "001A"; a longer value is not cut.
Text Hex(uint64_t value, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*llX", digits, static_cast<unsigned long long>(value));
  return buffer;
}

// Looks up names[code - first]. A code below `first`, past the end of the table, or landing on a
// null entry gives "<OUT OF SPEC>". With first 1, code 3 reads names[2].
Text FromTable(const char* const* names, int count, int code, int first = 1) {
  int index = code - first;
  if (index < 0 || index >= count || !names[index]) return "<OUT OF SPEC>";
  return names[index];
}

// The count N comes from the array's own type, so the bound passed to FromTable always matches the
// table.
template <int N>
Text Pick(const char* const (&names)[N], int code, int first = 1) {
  return FromTable(names, N, code, first);
}

// A formatted-area field is read only when the structure is long enough.
struct Fields {
  // This is a reference, so the SmbiosStructure must outlive the Fields that views it.
  const SmbiosStructure& s;
  // Offsets count from the type byte, because formatted starts with the 4-byte header. For
  // example, Has(0x18, 2) needs a length of at least 0x1A.
  bool Has(int offset, int size) const { return s.length >= offset + size; }
  unsigned B(int o) const { return Byte(s.formatted, static_cast<size_t>(o)); }
  unsigned W(int o) const { return Word(s.formatted, static_cast<size_t>(o)); }
  uint32_t D(int o) const { return Dword(s.formatted, static_cast<size_t>(o)); }
  uint64_t Q(int o) const { return Qword(s.formatted, static_cast<size_t>(o)); }
  // String fields: number 0 is "no string" (printed as NULL), a number past
  // the string set is a bad index.
  Text Str(int o) const {
    unsigned n = B(o);
    if (n == 0) return "NULL";
    if (n > s.strings.size()) return "<BAD INDEX>";
    // Strings are numbered from 1, so string number 2 is strings[1].
    return s.strings[n - 1];
  }
};

// Writes nothing when the structure is too short to hold the string number.
void SetString(YamlNode& row, const Fields& f, const char* key, int offset) {
  if (f.Has(offset, 1)) SetYamlText(row, key, f.Str(offset));
}

// Writes the 16-bit handle as 0x followed by four hex digits, so 0x22 becomes "0x0022". Both
// 0xFFFF and 0xFFFE are shown as "Not Provided".
void SetHandle(YamlNode& row, const Fields& f, const char* key, int offset) {
  if (!f.Has(offset, 2)) return;
  unsigned h = f.W(offset);
  if (h == 0xFFFF) SetYamlText(row, key, "Not Provided");
  else if (h == 0xFFFE) SetYamlText(row, key, "Not Provided");
  else SetYamlText(row, key, "0x" + Hex(h, 4));
}

// names[i] labels bit firstBit + i; null entries are never printed. With firstBit 0 and the
// processor flag table, 0x000C gives "64-bit capable, Multi-Core".
Text JoinBits(uint64_t bits, const char* const* names, int count, int firstBit) {
  Text out;
  for (int i = 0; i < count; ++i) {
    if (names[i] && (bits >> (firstBit + i)) & 1u) {
      if (!out.empty()) out += ", ";
      out += names[i];
    }
  }
  return out;
}

// --- type 0 ---------------------------------------------------------------
void DecodeBios(const Fields& f, YamlNode& row) {
  SetString(row, f, "Vendor", 0x04);
  SetString(row, f, kSmbiosVersion.name, 0x05);
  if (f.Has(0x06, 2)) SetYamlText(row, "Starting Segment", Hex(f.W(0x06), 4) + "h");
  SetString(row, f, kSmbiosReleaseDate.name, 0x08);
  // A ROM size code of 0xFF defers to the extended word at 0x18, when the structure holds it.
  // Otherwise the size is (code + 1) 64 KiB blocks, so code 0x0F gives 16 * 65536 = 1048576 bytes.
  if (f.Has(0x09, 1)) {
    unsigned code = f.B(0x09);
    if (code == 0xFF && f.Has(0x18, 2)) {
      unsigned ext = f.W(0x18);
      // Bits 14-15 of the extended word select the unit: 1 means GiB and anything else means MiB.
      // The low 14 bits are the count, so 0x4010 gives 16 GiB.
      uint64_t unit = ((ext >> 14) & 3u) == 1 ? (1ull << 30) : (1ull << 20);
      SetYamlUnsigned(row, "ROM Size", static_cast<uint64_t>(ext & 0x3FFFu) * unit);
    } else {
      SetYamlUnsigned(row, "ROM Size", (static_cast<uint64_t>(code) + 1) * 65536ull);
    }
  }
  if (f.Has(0x0A, 8)) SetYamlText(row, "Firmware Characteristics", "0x" + Hex(f.Q(0x0A), 16));
  if (f.Has(0x12, 1)) SetYamlText(row, "Firmware Characteristics Extension 1", "0x" + Hex(f.B(0x12), 2));
  if (f.Has(0x13, 1)) {
    unsigned ext2 = f.B(0x13);
    SetYamlText(row, "Firmware Characteristics Extension 2", "0x" + Hex(ext2, 2));
    // Bit 3 of extension byte 2 is reported as UEFI support, and bit 4 as a virtual machine.
    SetYamlBool(row, "UEFI Specification", (ext2 >> 3) & 1u);
    SetYamlBool(row, "Virtual Machine", (ext2 >> 4) & 1u);
  }
  // A revision whose two bytes are both 0xFF is left out. Otherwise it prints as major.minor in
  // decimal.
  if (f.Has(0x14, 2) && !(f.B(0x14) == 0xFF && f.B(0x15) == 0xFF))
    SetYamlText(row, "BIOS Revision", std::to_string(f.B(0x14)) + "." + std::to_string(f.B(0x15)));
  if (f.Has(0x16, 2) && !(f.B(0x16) == 0xFF && f.B(0x17) == 0xFF))
    SetYamlText(row, "Firmware Revision", std::to_string(f.B(0x16)) + "." + std::to_string(f.B(0x17)));
}

// --- type 1 ---------------------------------------------------------------
Text UuidText(const Text& d, int major, int minor) {
  // The UUID is the 16 bytes from offset 8 of the structure. All-0xFF and all-zero bytes are
  // reported instead of formatted.
  bool allFF = true;
  bool allZero = true;
  for (int i = 0; i < 16; ++i) {
    allFF = allFF && Byte(d, 8 + i) == 0xFF;
    allZero = allZero && Byte(d, 8 + i) == 0x00;
  }
  if (allFF) return "Not Present";
  if (allZero) return "Not Settable";
  // From SMBIOS 2.6 on, the first three fields are little-endian. A table of
  // unknown version is read as a current one.
  bool little = major == 0 || major > 2 || (major == 2 && minor >= 6);
  // order[i] is the source byte printed at position i. In little-endian form the stored bytes 00
  // 11 22 33 44 55 66 77 print as 33221100-5544-7766.
  int order[16];
  for (int i = 0; i < 16; ++i) order[i] = i;
  if (little) {
    int swapped[8] = {3, 2, 1, 0, 5, 4, 7, 6};
    for (int i = 0; i < 8; ++i) order[i] = swapped[i];
  }
  Text out;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += "-";
    out += Hex(Byte(d, static_cast<size_t>(8 + order[i])), 2);
  }
  return out;
}

void DecodeSystem(const Fields& f, YamlNode& row, int major, int minor) {
  // Indexed from 0, so code 0 is "Reserved" and code 8 is "AC Power Restored".
  static const char* const wake[] = {"Reserved", "Other", "Unknown", "APM Timer", "Modem Ring",
                                     "LAN Remote", "Power Switch", "PCI PME#", "AC Power Restored"};
  SetString(row, f, kSmbiosManufacturer.name, 0x04);
  SetString(row, f, kSmbiosProductName.name, 0x05);
  SetString(row, f, kSmbiosVersion.name, 0x06);
  SetString(row, f, kSmbiosSerialNumber.name, 0x07);
  if (f.Has(0x08, 16)) SetYamlText(row, "UUID", UuidText(f.s.formatted, major, minor));
  if (f.Has(0x18, 1)) SetYamlText(row, "Wake-up Type", Pick(wake, static_cast<int>(f.B(0x18)), 0));
  SetString(row, f, "SKU Number", 0x19);
  SetString(row, f, "Family", 0x1A);
}

// --- type 2 ---------------------------------------------------------------
void DecodeBoard(const Fields& f, YamlNode& row) {
  static const char* const types[] = {"Unknown", "Other", "Server Blade", "Connectivity Switch",
                                      "System Management Module", "Processor Module", "I/O Module",
                                      "Memory Module", "Daughter Board", "Motherboard",
                                      "Processor+Memory Module", "Processor+I/O Module",
                                      "Interconnect Board"};
  SetString(row, f, kSmbiosManufacturer.name, 0x04);
  SetString(row, f, kSmbiosProductName.name, 0x05);
  SetString(row, f, kSmbiosVersion.name, 0x06);
  SetString(row, f, kSmbiosSerialNumber.name, 0x07);
  SetString(row, f, "Asset Tag", 0x08);
  if (f.Has(0x09, 1)) SetYamlText(row, "Feature Flags", "0x" + Hex(f.B(0x09), 2));
  SetString(row, f, "Location in Chassis", 0x0A);
  SetHandle(row, f, "Chassis Handle", 0x0B);
  // Board type codes start at 1, so code 10 names "Motherboard".
  if (f.Has(0x0D, 1)) SetYamlText(row, "Board Type", Pick(types, static_cast<int>(f.B(0x0D))));
}

// --- type 3 ---------------------------------------------------------------
void DecodeChassis(const Fields& f, YamlNode& row) {
  // One table serves boot-up, power supply and thermal state, with codes from 1; for example, code
  // 3 is "Safe".
  static const char* const states[] = {"Other", "Unknown", "Safe", "Warning", "Critical",
                                       "Non-recoverable"};
  static const char* const security[] = {"Other", "Unknown", "None", "External Interface Locked Out",
                                         "External Interface Enabled"};
  // The chassis type comes first: readers take the first "Type: " after
  // the description.
  if (f.Has(0x05, 1)) {
    // The low 7 bits are the chassis type and bit 7 is the lock flag. For example, 0x83 gives type
    // 3 with a lock present.
    SetYamlText(row, kSmbiosChassisType.name, ChassisTypeName(static_cast<int>(f.B(0x05) & 0x7Fu)));
    SetYamlText(row, "Lock", (f.B(0x05) & 0x80u) ? "Present" : "Not Present");
  }
  SetString(row, f, "Manufacturer", 0x04);
  SetString(row, f, "Version", 0x06);
  SetString(row, f, "Serial Number", 0x07);
  SetString(row, f, "Asset Tag", 0x08);
  if (f.Has(0x09, 1)) SetYamlText(row, "Boot-up State", Pick(states, static_cast<int>(f.B(0x09))));
  if (f.Has(0x0A, 1)) SetYamlText(row, "Power Supply State", Pick(states, static_cast<int>(f.B(0x0A))));
  if (f.Has(0x0B, 1)) SetYamlText(row, "Thermal State", Pick(states, static_cast<int>(f.B(0x0B))));
  if (f.Has(0x0C, 1)) SetYamlText(row, "Security Status", Pick(security, static_cast<int>(f.B(0x0C))));
  if (f.Has(0x0D, 4)) SetYamlText(row, "OEM Information", "0x" + Hex(f.D(0x0D), 8));
  if (f.Has(0x11, 1)) {
    if (f.B(0x11) == 0) SetYamlText(row, "Height", "Unspecified");
    else SetYamlText(row, "Height", std::to_string(f.B(0x11)) + " U");
  }
  if (f.Has(0x12, 1)) SetYamlNumber(row, "Number of Power Cords", f.B(0x12));
  // The SKU string number sits after the contained-element records, at 0x15 + count * record
  // length. Two records of 3 bytes put it at 0x1B.
  if (f.Has(0x13, 2)) {
    SetYamlNumber(row, "Contained Element Count", f.B(0x13));
    SetYamlNumber(row, "Contained Element Record Length", f.B(0x14));
    int sku = 0x15 + static_cast<int>(f.B(0x13) * f.B(0x14));
    if (f.Has(sku, 1)) SetYamlText(row, "SKU Number", f.Str(sku));
  }
}

// --- type 4 ---------------------------------------------------------------
Text ProcessorFamilyName(unsigned code) {
  // Codes are matched by a linear scan over the table, so the order of entries does not matter.
  // Unlisted codes give "<OUT OF SPEC>"; codes above 0xFF can only come from the 16-bit family
  // field.
  struct Entry {
    unsigned code;
    const char* name;
  };
  static const Entry entries[] = {
      {0x01, "Other"}, {0x02, "Unknown"}, {0x03, "8086"}, {0x04, "80286"}, {0x05, "80386"},
      {0x06, "80486"}, {0x07, "8087"}, {0x08, "80287"}, {0x09, "80387"}, {0x0A, "80487"},
      {0x0B, "Pentium"}, {0x0C, "Pentium Pro"}, {0x0D, "Pentium II"}, {0x0E, "Pentium MMX"},
      {0x0F, "Celeron"}, {0x10, "Pentium II Xeon"}, {0x11, "Pentium III"}, {0x12, "M1"},
      {0x13, "M2"}, {0x14, "Celeron M"}, {0x15, "Pentium 4 HT"}, {0x18, "Duron"}, {0x19, "K5"},
      {0x1A, "K6"}, {0x1B, "K6-2"}, {0x1C, "K6-3"}, {0x1D, "Athlon"}, {0x1E, "AMD29000"},
      {0x1F, "K6-2+"}, {0x28, "Core Duo"}, {0x29, "Core Duo Mobile"}, {0x2A, "Core Solo Mobile"},
      {0x2B, "Atom"}, {0x2C, "Core M"}, {0x2D, "Core m3"}, {0x2E, "Core m5"}, {0x2F, "Core m7"},
      {0x38, "Turion II Ultra Dual-Core Mobile M"}, {0x39, "Turion II Dual-Core Mobile M"},
      {0x3A, "Athlon II Dual-Core M"}, {0x3B, "Opteron 6100"}, {0x3C, "Opteron 4100"},
      {0x3D, "Opteron 6200"}, {0x3E, "Opteron 4200"}, {0x3F, "FX"}, {0x46, "C-Series"},
      {0x47, "E-Series"}, {0x48, "A-Series"}, {0x49, "G-Series"}, {0x4A, "Z-Series"},
      {0x4B, "R-Series"}, {0x4C, "Opteron 4300"}, {0x4D, "Opteron 6300"}, {0x4E, "Opteron 3300"},
      {0x4F, "FirePro"}, {0x6B, "Zen"}, {0x60, "68040"}, {0x61, "68xxx"}, {0x70, "Hobbit"},
      {0x78, "Crusoe TM5000"}, {0x79, "Crusoe TM3000"}, {0x7A, "Efficeon TM8000"},
      {0x80, "Weitek"}, {0x82, "Itanium"}, {0x83, "Athlon 64"}, {0x84, "Opteron"},
      {0x85, "Sempron"}, {0x86, "Turion 64"}, {0x87, "Dual-Core Opteron"},
      {0x88, "Athlon 64 X2"}, {0x89, "Turion 64 X2"}, {0x8A, "Quad-Core Opteron"},
      {0x8B, "Third-Generation Opteron"}, {0x8C, "Phenom FX"}, {0x8D, "Phenom X4"},
      {0x8E, "Phenom X2"}, {0x8F, "Athlon X2"}, {0x90, "PA-RISC"}, {0xA0, "V30"},
      {0xA1, "Quad-Core Xeon 3200"}, {0xA2, "Dual-Core Xeon 3000"},
      {0xA3, "Quad-Core Xeon 5300"}, {0xA4, "Dual-Core Xeon 5100"},
      {0xA5, "Dual-Core Xeon 5000"}, {0xA6, "Dual-Core Xeon LV"}, {0xA7, "Dual-Core Xeon ULV"},
      {0xA8, "Dual-Core Xeon 7100"}, {0xA9, "Quad-Core Xeon 5400"}, {0xAA, "Quad-Core Xeon"},
      {0xAB, "Dual-Core Xeon 5200"}, {0xAC, "Dual-Core Xeon 7200"},
      {0xAD, "Quad-Core Xeon 7300"}, {0xAE, "Quad-Core Xeon 7400"},
      {0xAF, "Multi-Core Xeon 7400"}, {0xB0, "Pentium III Xeon"},
      {0xB1, "Pentium III Speedstep"}, {0xB2, "Pentium 4"}, {0xB3, "Xeon"}, {0xB4, "AS400"},
      {0xB5, "Xeon MP"}, {0xB6, "Athlon XP"}, {0xB7, "Athlon MP"}, {0xB8, "Itanium 2"},
      {0xB9, "Pentium M"}, {0xBA, "Celeron D"}, {0xBB, "Pentium D"}, {0xBC, "Pentium EE"},
      {0xBD, "Core Solo"}, {0xBF, "Core 2 Duo"}, {0xC0, "Core 2 Solo"},
      {0xC1, "Core 2 Extreme"}, {0xC2, "Core 2 Quad"}, {0xC3, "Core 2 Extreme Mobile"},
      {0xC4, "Core 2 Duo Mobile"}, {0xC5, "Core 2 Solo Mobile"}, {0xC6, "Core i7"},
      {0xC7, "Dual-Core Celeron"}, {0xC8, "IBM390"}, {0xC9, "G4"}, {0xCA, "G5"},
      {0xCB, "ESA/390 G6"}, {0xCC, "z/Architecture"}, {0xCD, "Core i5"}, {0xCE, "Core i3"},
      {0xCF, "Core i9"}, {0xD2, "C7-M"}, {0xD3, "C7-D"}, {0xD4, "C7"}, {0xD5, "Eden"},
      {0xD6, "Multi-Core Xeon"}, {0xD7, "Dual-Core Xeon 3xxx"}, {0xD8, "Quad-Core Xeon 3xxx"},
      {0xD9, "Nano"}, {0xDA, "Dual-Core Xeon 5xxx"}, {0xDB, "Quad-Core Xeon 5xxx"},
      {0xDD, "Dual-Core Xeon 7xxx"}, {0xDE, "Quad-Core Xeon 7xxx"},
      {0xDF, "Multi-Core Xeon 7xxx"}, {0xE0, "Multi-Core Xeon 3400"},
      {0xE4, "Opteron 3000"}, {0xE5, "Sempron II"}, {0xE6, "Embedded Opteron Quad-Core"},
      {0xE7, "Phenom Triple-Core"}, {0xE8, "Turion Ultra Dual-Core Mobile"},
      {0xE9, "Turion Dual-Core Mobile"}, {0xEA, "Athlon Dual-Core"}, {0xEB, "Sempron SI"},
      {0xEC, "Phenom II"}, {0xED, "Athlon II"}, {0xEE, "Six-Core Opteron"},
      {0xEF, "Sempron M"}, {0xFA, "i860"}, {0xFB, "i960"}, {0x100, "ARMv7"}, {0x101, "ARMv8"},
      {0x102, "ARMv9"}, {0x104, "SH-3"}, {0x105, "SH-4"}, {0x118, "ARM"},
      {0x119, "StrongARM"}, {0x12C, "6x86"}, {0x12D, "MediaGX"}, {0x12E, "MII"},
      {0x140, "WinChip"}, {0x15E, "DSP"}, {0x1F4, "Video Processor"}, {0x200, "RV32"},
      {0x201, "RV64"}, {0x202, "RV128"}, {0x258, "LoongArch"}, {0x259, "Loongson 1"},
      {0x25A, "Loongson 2"}, {0x25B, "Loongson 3"}, {0x25C, "Loongson 2K"},
      {0x25D, "Loongson 3A"}, {0x25E, "Loongson 3B"}, {0x25F, "Loongson 3C"},
      {0x260, "Loongson 3D"}, {0x261, "Loongson 3E"}, {0x262, "Dual-Core Loongson 2K"},
      {0x26C, "Quad-Core Loongson 3A"}, {0x26D, "Multi-Core Loongson 3A"},
      {0x26E, "Quad-Core Loongson 3B"}, {0x26F, "Multi-Core Loongson 3B"},
      {0x270, "Multi-Core Loongson 3C"}, {0x271, "Multi-Core Loongson 3D"},
      {0x300, "Core 3"}, {0x301, "Core 5"}, {0x302, "Core 7"}, {0x303, "Core 9"},
      {0x304, "Core Ultra 3"}, {0x305, "Core Ultra 5"}, {0x306, "Core Ultra 7"},
      {0x307, "Core Ultra 9"},
  };
  for (const Entry& e : entries)
    if (e.code == code) return e.name;
  return "<OUT OF SPEC>";
}

void DecodeProcessor(const Fields& f, YamlNode& row) {
  static const char* const types[] = {"Other", "Unknown", "Central Processor", "Math Processor",
                                      "DSP Processor", "Video Processor"};
  // Indexed by the low three status bits from 0. Values 5 and 6 hit null entries and give "<OUT OF
  // SPEC>".
  static const char* const status[] = {"Unknown", "Enabled", "Disabled By User",
                                       "Disabled By BIOS", "Idle", nullptr, nullptr, "Other"};
  SetString(row, f, "Socket Designation", 0x04);
  if (f.Has(0x05, 1)) SetYamlText(row, "Type", Pick(types, static_cast<int>(f.B(0x05))));
  if (f.Has(0x06, 1)) {
    unsigned family = f.B(0x06);
    // A family byte of 0xFE defers to the 16-bit family at 0x28, when the structure holds it.
    if (family == 0xFE && f.Has(0x28, 2)) family = f.W(0x28);
    SetYamlText(row, "Family", ProcessorFamilyName(family));
  }
  SetString(row, f, "Manufacturer", 0x07);
  // The 8 ID bytes are printed in stored order, separated by spaces.
  if (f.Has(0x08, 8)) {
    Text id;
    for (int i = 0; i < 8; ++i) {
      if (i) id += " ";
      id += Hex(f.B(0x08 + i), 2);
    }
    SetYamlText(row, "ID", id);
  }
  SetString(row, f, "Version", 0x10);
  if (f.Has(0x11, 1)) {
    unsigned v = f.B(0x11);
    char buffer[32];
    // With bit 7 set, the low 7 bits are tenths of a volt, so 0x8C gives "1.2 V". Otherwise bits
    // 0-2 flag fixed voltages.
    if (v & 0x80u) {
      std::snprintf(buffer, sizeof buffer, "%.1f V", (v & 0x7Fu) / 10.0);
    } else {
      // For example, 0x03 gives "5.0 V 3.3 V". No bits set gives "Unknown".
      Text list;
      if (v & 1u) list += "5.0 V";
      if (v & 2u) list += Text(list.empty() ? "" : " ") + "3.3 V";
      if (v & 4u) list += Text(list.empty() ? "" : " ") + "2.9 V";
      std::snprintf(buffer, sizeof buffer, "%s", list.empty() ? "Unknown" : list.c_str());
    }
    SetYamlText(row, "Voltage", buffer);
  }
  if (f.Has(0x12, 2)) SetYamlNumber(row, "External Clock (MHz)", f.W(0x12));
  if (f.Has(0x14, 2)) SetYamlNumber(row, "Max Speed (MHz)", f.W(0x14));
  if (f.Has(0x16, 2)) SetYamlNumber(row, "Current Speed (MHz)", f.W(0x16));
  if (f.Has(0x18, 1)) {
    unsigned st = f.B(0x18);
    // Bit 6 marks a populated socket, and the low 3 bits then name the state. For example, 0x41
    // gives "Populated, Enabled".
    Text text = (st & 0x40u) ? "Populated, " : "Unpopulated";
    if (st & 0x40u) text += Pick(status, static_cast<int>(st & 7u), 0);
    SetYamlText(row, "Status", text);
  }
  if (f.Has(0x19, 1)) SetYamlText(row, kSmbiosProcessorUpgrade.name, ProcessorUpgradeName(static_cast<int>(f.B(0x19))));
  SetHandle(row, f, "L1 Cache Handle", 0x1A);
  SetHandle(row, f, "L2 Cache Handle", 0x1C);
  SetHandle(row, f, "L3 Cache Handle", 0x1E);
  SetString(row, f, "Serial Number", 0x20);
  SetString(row, f, "Asset Tag", 0x21);
  SetString(row, f, "Part Number", 0x22);
  // A count byte of 0xFF defers to the matching 16-bit count at 0x2A, 0x2C or 0x2E, if present.
  if (f.Has(0x23, 3)) {
    unsigned cores = f.B(0x23), enabled = f.B(0x24), threads = f.B(0x25);
    if (cores == 0xFF && f.Has(0x2A, 2)) cores = f.W(0x2A);
    if (enabled == 0xFF && f.Has(0x2C, 2)) enabled = f.W(0x2C);
    if (threads == 0xFF && f.Has(0x2E, 2)) threads = f.W(0x2E);
    SetYamlNumber(row, "Core Count", cores);
    SetYamlNumber(row, "Core Enabled", enabled);
    SetYamlNumber(row, "Thread Count", threads);
  }
  if (f.Has(0x26, 2)) {
    // Entry 0 is null, so bit 0 is never printed. Names map to bits 1 to 9.
    static const char* const flags[] = {nullptr, "Unknown", "64-bit capable", "Multi-Core",
                                        "Hardware Thread", "Execute Protection",
                                        "Enhanced Virtualization", "Power/Performance Control",
                                        "128-bit Capable", "Arm64 SoC ID"};
    SetYamlText(row, "Characteristics", JoinBits(f.W(0x26), flags, 10, 0));
  }
}

// --- type 7 ---------------------------------------------------------------
uint64_t CacheBytes(unsigned word, uint32_t dword, bool useDword) {
  // Bit 31 of the dword, or bit 15 of the word, picks 64 KiB units over 1 KiB units. For example,
  // word 0x8010 gives 16 * 65536 bytes and 0x0200 gives 512 * 1024.
  if (useDword) {
    uint64_t unit = (dword & 0x80000000u) ? 65536ull : 1024ull;
    return static_cast<uint64_t>(dword & 0x7FFFFFFFu) * unit;
  }
  uint64_t unit = (word & 0x8000u) ? 65536ull : 1024ull;
  return static_cast<uint64_t>(word & 0x7FFFu) * unit;
}

void DecodeCache(const Fields& f, YamlNode& row) {
  static const char* const location[] = {"Internal", "External", "Reserved", "Unknown"};
  static const char* const mode[] = {"Write Through", "Write Back", "Varies With Memory Address",
                                     "Unknown"};
  static const char* const ecc[] = {"Other", "Unknown", "None", "Parity", "Single-bit ECC",
                                    "Multi-bit ECC"};
  static const char* const kind[] = {"Other", "Unknown", "Instruction", "Data", "Unified"};
  static const char* const ways[] = {"Other", "Unknown", "Direct Mapped", "2-way Set-associative",
                                     "4-way Set-associative", "Fully Associative",
                                     "8-way Set-associative", "16-way Set-associative",
                                     "12-way Set-associative", "24-way Set-associative",
                                     "32-way Set-associative", "48-way Set-associative",
                                     "64-way Set-associative", "20-way Set-associative"};
  SetString(row, f, "Socket Designation", 0x04);
  // Bits 0-2 are the level minus one, bit 3 is socketed, bits 5-6 are the location, bit 7 is
  // enabled and bits 8-9 are the mode. So 0x0181 means level 2, internal, enabled, write back.
  if (f.Has(0x05, 2)) {
    unsigned c = f.W(0x05);
    SetYamlNumber(row, "Level", (c & 7u) + 1);
    SetYamlBool(row, "Socketed", (c >> 3) & 1u);
    // These tables are indexed directly; a 2-bit value always falls within their four entries.
    SetYamlText(row, "Location", location[(c >> 5) & 3u]);
    SetYamlBool(row, "Enabled", (c >> 7) & 1u);
    SetYamlText(row, "Operational Mode", mode[(c >> 8) & 3u]);
  }
  // The 32-bit sizes at 0x13 and 0x17 are used only when both fit and the matching 16-bit size is
  // 0xFFFF.
  bool wide = f.Has(0x13, 8);
  if (f.Has(0x07, 2)) SetYamlUnsigned(row, "Maximum Size", CacheBytes(f.W(0x07), f.D(0x13), wide && f.W(0x07) == 0xFFFF));
  if (f.Has(0x09, 2)) SetYamlUnsigned(row, "Installed Size", CacheBytes(f.W(0x09), f.D(0x17), wide && f.W(0x09) == 0xFFFF));
  if (f.Has(0x0F, 1)) SetYamlNumber(row, "Speed (ns)", f.B(0x0F));
  if (f.Has(0x10, 1)) SetYamlText(row, "Error Correction Type", Pick(ecc, static_cast<int>(f.B(0x10))));
  if (f.Has(0x11, 1)) SetYamlText(row, "System Type", Pick(kind, static_cast<int>(f.B(0x11))));
  if (f.Has(0x12, 1)) SetYamlText(row, "Associativity", Pick(ways, static_cast<int>(f.B(0x12))));
}

// --- type 9 ---------------------------------------------------------------
Text SlotTypeName(unsigned code) {
  static const char* const low[] = {
      "Other", "Unknown", "ISA", "MCA", "EISA", "PCI", "PC Card (PCMCIA)", "VLB", "Proprietary",
      "Processor Card", "Proprietary Memory Card", "I/O Riser Card", "NuBus", "PCI-66", "AGP",
      "AGP 2x", "AGP 4x", "PCI-X", "AGP 8x", "M.2 Socket 1-DP", "M.2 Socket 1-SD",
      "M.2 Socket 2", "M.2 Socket 3", "MXM Type I", "MXM Type II", "MXM Type III",
      "MXM Type III-HE", "MXM Type IV", "MXM 3.0 Type A", "MXM 3.0 Type B",
      "PCI Express 2 SFF-8639 (U.2)", "PCI Express 3 SFF-8639 (U.2)",
      "PCI Express Mini 52-pin with bottom-side keep-outs",
      "PCI Express Mini 52-pin without bottom-side keep-outs", "PCI Express Mini 76-pin",
      "PCI Express 4 SFF-8639 (U.2)", "PCI Express 5 SFF-8639 (U.2)",
      "OCP NIC 3.0 Small Form Factor (SFF)", "OCP NIC 3.0 Large Form Factor (LFF)",
      "OCP NIC Prior to 3.0"};
  static const char* const high[] = {
      "PC-98/C20", "PC-98/C24", "PC-98/E", "PC-98/Local Bus", "PC-98/Card", "PCI Express",
      "PCI Express x1", "PCI Express x2", "PCI Express x4", "PCI Express x8", "PCI Express x16",
      "PCI Express 2", "PCI Express 2 x1", "PCI Express 2 x2", "PCI Express 2 x4",
      "PCI Express 2 x8", "PCI Express 2 x16", "PCI Express 3", "PCI Express 3 x1",
      "PCI Express 3 x2", "PCI Express 3 x4", "PCI Express 3 x8", "PCI Express 3 x16",
      nullptr, "PCI Express 4", "PCI Express 4 x1", "PCI Express 4 x2", "PCI Express 4 x4",
      "PCI Express 4 x8", "PCI Express 4 x16", "PCI Express 5", "PCI Express 5 x1",
      "PCI Express 5 x2", "PCI Express 5 x4", "PCI Express 5 x8", "PCI Express 5 x16",
      "PCI Express 6+", "EDSFF E1", "EDSFF E3"};
  // Codes from 0xA0 index the second table, so 0xA5 is "PCI Express". Code 0x30 lies past the
  // first table and is matched on its own.
  if (code >= 0xA0) return Pick(high, static_cast<int>(code), 0xA0);
  if (code == 0x30) return "CXL FLexbus 1.0";
  return Pick(low, static_cast<int>(code));
}

void DecodeSlot(const Fields& f, YamlNode& row) {
  static const char* const width[] = {"Other", "Unknown", "8-bit", "16-bit", "32-bit", "64-bit",
                                      "128-bit", "x1", "x2", "x4", "x8", "x12", "x16", "x32"};
  static const char* const usage[] = {"Other", "Unknown", "Available", "In Use", "Unavailable"};
  static const char* const length[] = {"Other", "Unknown", "Short", "Long",
                                       "2.5\" drive form factor", "3.5\" drive form factor"};
  SetString(row, f, "Slot Designation", 0x04);
  if (f.Has(0x05, 1)) SetYamlText(row, "Slot Type", SlotTypeName(f.B(0x05)));
  if (f.Has(0x06, 1)) SetYamlText(row, "Data Bus Width", Pick(width, static_cast<int>(f.B(0x06))));
  if (f.Has(0x07, 1)) SetYamlText(row, "Current Usage", Pick(usage, static_cast<int>(f.B(0x07))));
  if (f.Has(0x08, 1)) SetYamlText(row, "Slot Length", Pick(length, static_cast<int>(f.B(0x08))));
  if (f.Has(0x09, 2)) SetYamlNumber(row, "Slot ID", f.W(0x09));
  if (f.Has(0x0B, 1)) SetYamlText(row, "Characteristics 1", "0x" + Hex(f.B(0x0B), 2));
  if (f.Has(0x0C, 1)) SetYamlText(row, "Characteristics 2", "0x" + Hex(f.B(0x0C), 2));
  // The device number is the top five bits of devfn and the function is the low three. Segment 0,
  // bus 0, devfn 0x1A gives "0000:00:03.2". All-0xFF fields mean no address.
  if (f.Has(0x0D, 4)) {
    unsigned segment = f.W(0x0D), bus = f.B(0x0F), devfn = f.B(0x10);
    if (!(segment == 0xFFFF && bus == 0xFF && devfn == 0xFF)) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%04x:%02x:%02x.%x", segment, bus, devfn >> 3, devfn & 7u);
      SetYamlText(row, "Bus Address", buffer);
    }
  }
}

// --- type 16 --------------------------------------------------------------
void DecodeMemoryArray(const Fields& f, YamlNode& row) {
  static const char* const location[] = {"Other", "Unknown", "System Board Or Motherboard",
                                         "ISA Add-on Card", "EISA Add-on Card", "PCI Add-on Card",
                                         "MCA Add-on Card", "PCMCIA Add-on Card",
                                         "Proprietary Add-on Card", "NuBus"};
  static const char* const pc98[] = {"PC-98/C20 Add-on Card", "PC-98/C24 Add-on Card",
                                     "PC-98/E Add-on Card", "PC-98/Local Bus Add-on Card",
                                     "CXL Add-on Card"};
  static const char* const use[] = {"Other", "Unknown", "System Memory", "Video Memory",
                                    "Flash Memory", "Non-volatile RAM", "Cache Memory"};
  static const char* const ecc[] = {"Other", "Unknown", "None", "Parity", "Single-bit ECC",
                                    "Multi-bit ECC", "CRC"};
  if (f.Has(0x04, 1)) {
    unsigned l = f.B(0x04);
    // Location codes from 0xA0 come from the second table, starting at its first entry.
    SetYamlText(row, "Location", l >= 0xA0 ? Pick(pc98, static_cast<int>(l), 0xA0) : Pick(location, static_cast<int>(l)));
  }
  if (f.Has(0x05, 1)) SetYamlText(row, "Use", Pick(use, static_cast<int>(f.B(0x05))));
  if (f.Has(0x06, 1)) SetYamlText(row, "Error Correction Type", Pick(ecc, static_cast<int>(f.B(0x06))));
  if (f.Has(0x07, 4)) {
    uint32_t kb = f.D(0x07);
    // 0x80000000 defers to the 64-bit byte count at 0x0F. Otherwise the value is KiB, so
    // 0x00400000 gives 4 GiB.
    if (kb == 0x80000000u && f.Has(0x0F, 8)) SetYamlUnsigned(row, "Maximum Capacity", f.Q(0x0F));
    else if (kb == 0x80000000u) SetYamlNoNumber(row, "Maximum Capacity");
    else SetYamlUnsigned(row, "Maximum Capacity", static_cast<uint64_t>(kb) * 1024ull);
  }
  SetHandle(row, f, "Error Information Handle", 0x0B);
  if (f.Has(0x0D, 2)) SetYamlNumber(row, kSmbiosNumberOfSlots.name, f.W(0x0D));
}

// --- type 17 --------------------------------------------------------------
// 0 stands for an unknown speed.
long long SpeedValue(unsigned word, uint32_t extended, bool hasExtended) {
  // Bit 31 of the extended value is dropped. For example, word 0xFFFF with extended 0x1F40 gives
  // 8000.
  if (word == 0xFFFF && hasExtended) return extended & 0x7FFFFFFFu;
  return word;
}

// The word is millivolts, and 0 means unknown.
void SetVoltage(YamlNode& row, const Fields& f, const char* key, int offset) {
  if (!f.Has(offset, 2)) return;
  unsigned mv = f.W(offset);
  if (mv == 0) {
    SetYamlText(row, key, "Unknown");
    return;
  }
  char buffer[32];
  // Whole tenths print with one decimal and the rest with %g. For example, 1200 gives "1.2 V" and
  // 1250 gives "1.25 V".
  if (mv % 100 == 0) std::snprintf(buffer, sizeof buffer, "%.1f V", mv / 1000.0);
  else std::snprintf(buffer, sizeof buffer, "%g V", mv / 1000.0);
  SetYamlText(row, key, buffer);
}

// "SK Hynix (former Hyundai Electronics)" is shown as "SK Hynix".
Text WithoutFormerName(const Text& name) {
  // The name is cut only when it also ends with ')'. Otherwise it is returned whole.
  size_t at = name.find(" (former ");
  if (at != Text::npos && !name.empty() && name.back() == ')') return name.substr(0, at);
  return name;
}

// The low 7 bits plus one give the bank and the high byte gives the code. For example, 0x0181
// gives "Bank 2, Hex 0x01", and a name is added only when the lookup finds one.
Text JedecIdText(unsigned word, const Text& jep106) {
  if (word == 0) return "Unknown";
  int bank = static_cast<int>(word & 0x7Fu) + 1;
  int code = static_cast<int>(word >> 8);
  Text name = WithoutFormerName(Jep106Name(jep106, bank, code));
  Text out = "Bank " + std::to_string(bank) + ", Hex 0x" + Hex(static_cast<unsigned>(code), 2);
  if (!name.empty()) out += " (" + name + ")";
  return out;
}

void DecodeMemoryDevice(const Fields& f, YamlNode& row, const Text& jep106) {
  static const char* const details[] = {nullptr, "Other", "Unknown", "Fast-paged", "Static Column",
                                        "Pseudo-static", "RAMBus", "Synchronous", "CMOS", "EDO",
                                        "Window DRAM", "Cache DRAM", "Non-Volatile",
                                        "Registered (Buffered)", "Unbuffered (Unregistered)",
                                        "LRDIMM"};
  SetHandle(row, f, "Physical Memory Array Handle", 0x04);
  SetHandle(row, f, "Memory Error Information Handle", 0x06);
  if (f.Has(0x08, 2)) {
    if (f.W(0x08) == 0xFFFF) SetYamlNoNumber(row, "Total Width");
    else SetYamlNumber(row, "Total Width", f.W(0x08));
  }
  if (f.Has(0x0A, 2)) {
    if (f.W(0x0A) == 0xFFFF) SetYamlNoNumber(row, "Data Width");
    else SetYamlNumber(row, "Data Width", f.W(0x0A));
  }
  // An empty slot or a module of unknown size has no "Device Size" line.
  long long bytes = MemoryDeviceBytes(f.s);
  // MemoryDeviceBytes returns -1 for an empty slot and -2 for an unknown size or a structure too
  // short.
  if (bytes >= 0) SetYamlUnsigned(row, kSmbiosDeviceSize.name, static_cast<unsigned long long>(bytes));
  else SetYamlText(row, "Device State", bytes == -1 ? "No Module Installed" : "Unknown Size");
  if (f.Has(0x0E, 1)) SetYamlText(row, "Form Factor", MemoryFormFactorName(static_cast<int>(f.B(0x0E))));
  if (f.Has(0x0F, 1)) {
    // 0 means the module is in no set and 0xFF means unknown. Other values are printed as numbers.
    unsigned set = f.B(0x0F);
    if (set == 0) SetYamlText(row, "Device Set", "None");
    else if (set == 0xFF) SetYamlText(row, "Device Set", "Unknown");
    else SetYamlNumber(row, "Device Set", set);
  }
  SetString(row, f, "Device Locator", 0x10);
  SetString(row, f, "Bank Locator", 0x11);
  if (f.Has(0x12, 1)) SetYamlText(row, kSmbiosDeviceType.name, MemoryTypeName(static_cast<int>(f.B(0x12))));
  if (f.Has(0x13, 2)) {
    Text detail;
    // Bits 1 to 15 are joined with spaces; bit 0 is never read. For example, 0x4080 gives
    // "Synchronous Unbuffered (Unregistered)".
    for (int bit = 1; bit < 16; ++bit) {
      if ((f.W(0x13) >> bit) & 1u) {
        if (!detail.empty()) detail += " ";
        detail += details[bit];
      }
    }
    SetYamlText(row, "Type Detail", detail.empty() ? Text("None") : detail);
  }
  // The rated speed comes before the configured one: readers take the first
  // "Speed (MT/s): " of a record.
  if (f.Has(0x15, 2)) SetYamlNumber(row, kSmbiosSpeed.name, SpeedValue(f.W(0x15), f.D(0x54), f.Has(0x54, 4)));
  else SetYamlNumber(row, kSmbiosSpeed.name, 0);
  // The maker as the firmware wrote it: Kestrix judges JEDEC codes against
  // the part number, which a plain look-up in jep106.ids cannot.
  SetString(row, f, kSmbiosManufacturer.name, 0x17);
  SetString(row, f, kSmbiosSerialNumber.name, 0x18);
  SetString(row, f, "Asset Tag", 0x19);
  SetString(row, f, kSmbiosPartNumber.name, 0x1A);
  if (f.Has(0x1B, 1)) {
    // Only the low 4 bits hold the rank, and 0 means unknown.
    unsigned rank = f.B(0x1B) & 0x0Fu;
    if (rank == 0) SetYamlText(row, "Rank", "Unknown");
    else SetYamlNumber(row, "Rank", rank);
  }
  // Unlike the rated speed, the configured speed line is written only when the field exists.
  if (f.Has(0x20, 2))
    SetYamlNumber(row, kSmbiosConfiguredSpeed.name, SpeedValue(f.W(0x20), f.D(0x58), f.Has(0x58, 4)));
  SetVoltage(row, f, "Minimum Voltage", 0x22);
  SetVoltage(row, f, "Maximum Voltage", 0x24);
  SetVoltage(row, f, "Configured Voltage", 0x26);
  if (f.Has(0x28, 1)) {
    static const char* const tech[] = {"Other", "Unknown", "DRAM", "NVDIMM-N", "NVDIMM-F",
                                       "NVDIMM-P", "Intel Optane persistent memory"};
    SetYamlText(row, "Memory Technology", Pick(tech, static_cast<int>(f.B(0x28))));
  }
  // These maker codes are resolved through jep106 as well as printed as bank and code.
  if (f.Has(0x2C, 2)) SetYamlText(row, "Module Manufacturer ID", JedecIdText(f.W(0x2C), jep106));
  if (f.Has(0x30, 2)) SetYamlText(row, "Memory Subsystem Controller Manufacturer ID", JedecIdText(f.W(0x30), jep106));
}

// --- type 19 --------------------------------------------------------------
void DecodeMappedAddress(const Fields& f, YamlNode& row) {
  // Both 32-bit addresses are needed; nothing is written without them. They count KiB, and the end
  // is inclusive, so end 0x3FFFFF gives 0xFFFFFFFF.
  if (!f.Has(0x04, 8)) return;
  uint64_t start = static_cast<uint64_t>(f.D(0x04)) * 1024ull;
  uint64_t end = (static_cast<uint64_t>(f.D(0x08)) + 1) * 1024ull - 1;
  // A start of 0xFFFFFFFF defers to the 64-bit byte addresses at 0x0F and 0x17, which are used as
  // they are.
  if (f.D(0x04) == 0xFFFFFFFFu && f.Has(0x0F, 16)) {
    start = f.Q(0x0F);
    end = f.Q(0x17);
  }
  SetYamlText(row, "Starting Address", "0x" + Hex(start, 16));
  SetYamlText(row, "Ending Address", "0x" + Hex(end, 16));
  // The size is inclusive of both ends. It is left out when the end lies below the start.
  if (end >= start) SetYamlUnsigned(row, "Range Size", end - start + 1);
  SetHandle(row, f, "Physical Array Handle", 0x0C);
  if (f.Has(0x0E, 1)) SetYamlNumber(row, "Partition Width", f.B(0x0E));
}

// Counts the set bits in the low 8 bits of b. For example, 0x01 is odd and 0x03 is even.
bool OddParity(unsigned b) {
  int ones = 0;
  for (int i = 0; i < 8; ++i) ones += (b >> i) & 1;
  return ones % 2 == 1;
}

}  // namespace

// --- public ----------------------------------------------------------------

Text SmbiosTypeName(int type) {
  // The type indexes the table from 0. 126, 127 and anything from 128 up have their own names;
  // other types, including negative ones, give "Unknown Type".
  static const char* const names[] = {
      kBiosInformation, kSystemInformation, kBaseBoardInformation,
      kSystemEnclosureInformation, kProcessorInformation, "Memory Controller Information",
      "Memory Module Information", "Cache Information", "Port Connector Information",
      "System Slot Information", "On Board Devices Information", "OEM Strings",
      "System Configuration Options", "BIOS Language Information", "Group Associations",
      "System Event Log", kMemoryArray, "Memory Device", "32-bit Memory Error Information",
      "Memory Array Mapped Address", "Memory Device Mapped Address", "Built-in Pointing Device",
      "Portable Battery", "System Reset", "Hardware Security", "System Power Controls",
      "Voltage Probe", "Cooling Device", "Temperature Probe", "Electrical Current Probe",
      "Out-of-band Remote Access", "Boot Integrity Services Entry Point", "System Boot Information",
      "64-bit Memory Error Information", "Management Device", "Management Device Component",
      "Management Device Threshold Data", "Memory Channel", "IPMI Device Information",
      "System Power Supply", "Additional Information", "Onboard Devices Extended Information",
      "Management Controller Host Interface", "TPM Device", "Processor Additional Information",
      "Firmware Inventory Information", "String Property"};
  if (type >= 0 && type < static_cast<int>(sizeof names / sizeof names[0])) return names[type];
  if (type == 126) return "Inactive";
  if (type == 127) return "End-of-Table";
  if (type >= 128) return "OEM-specific Type";
  return "Unknown Type";
}

Text ChassisTypeName(int code) {
  static const char* const names[] = {
      "Other", "Unknown", "Desktop", "Low Profile Desktop", "Pizza Box", "Mini Tower", "Tower",
      "Portable", "Laptop", "Notebook", "Hand Held", "Docking Station", "All In One",
      "Sub Notebook", "Space-saving", "Lunch Box", "Main Server Chassis", "Expansion Chassis",
      "Sub Chassis", "Bus Expansion Chassis", "Peripheral Chassis", "RAID Chassis",
      "Rack Mount Chassis", "Sealed-case PC", "Multi-system", "CompactPCI", "AdvancedTCA",
      "Blade", "Blade Enclosing", "Tablet", "Convertible", "Detachable", "IoT Gateway",
      "Embedded PC", "Mini PC", "Stick PC"};
  // Codes start at 1, so ChassisTypeName(3) gives "Desktop".
  return Pick(names, code);
}

Text MemoryTypeName(int code) {
  static const char* const names[] = {
      "Other", "Unknown", "DRAM", "EDRAM", "VRAM", "SRAM", "RAM", "ROM", "Flash", "EEPROM",
      "FEPROM", "EPROM", "CDRAM", "3DRAM", "SDRAM", "SGRAM", "RDRAM", "DDR", "DDR2",
      "DDR2 FB-DIMM", nullptr, nullptr, nullptr, "DDR3", "FBD2", "DDR4", "LPDDR", "LPDDR2",
      "LPDDR3", "LPDDR4", "Logical non-volatile device", "HBM", "HBM2", "DDR5", "LPDDR5",
      "HBM3"};
  // Codes start at 1, so 26 gives "DDR4"; codes 21 to 23 hit null entries.
  return Pick(names, code);
}

Text MemoryFormFactorName(int code) {
  static const char* const names[] = {"Other", "Unknown", "SIMM", "SIP", "Chip", "DIP", "ZIP",
                                      "Proprietary Card", "DIMM", "TSOP", "Row Of Chips", "RIMM",
                                      "SODIMM", "SRIMM", "FB-DIMM", "Die", "CAMM"};
  return Pick(names, code);
}

Text ProcessorUpgradeName(int code) {
  static const char* const names[] = {
      "Other", "Unknown", "Daughter Board", "ZIF Socket", "Replaceable Piggy Back", "None",
      "LIF Socket", "Slot 1", "Slot 2", "370-pin Socket", "Slot A", "Slot M", "Socket 423",
      "Socket A (Socket 462)", "Socket 478", "Socket 754", "Socket 940", "Socket 939",
      "Socket mPGA604", "Socket LGA771", "Socket LGA775", "Socket S1", "Socket AM2",
      "Socket F (1207)", "Socket LGA1366", "Socket G34", "Socket AM3", "Socket C32",
      "Socket LGA1156", "Socket LGA1567", "Socket PGA988A", "Socket BGA1288", "Socket rPGA988B",
      "Socket BGA1023", "Socket BGA1224", "Socket BGA1155", "Socket LGA1356", "Socket LGA2011",
      "Socket FS1", "Socket FS2", "Socket FM1", "Socket FM2", "Socket LGA2011-3",
      "Socket LGA1356-3", "Socket LGA1150", "Socket BGA1168", "Socket BGA1234",
      "Socket BGA1364", "Socket AM4", "Socket LGA1151", "Socket BGA1356", "Socket BGA1440",
      "Socket BGA1515", "Socket LGA3647-1", "Socket SP3", "Socket SP3r2", "Socket LGA2066",
      "Socket BGA1392", "Socket BGA1510", "Socket BGA1528", "Socket LGA4189", "Socket LGA1200",
      "Socket LGA4677", "Socket LGA1700", "Socket BGA1744", "Socket BGA1781", "Socket BGA1211",
      "Socket BGA2422", "Socket LGA1211", "Socket LGA2422", "Socket LGA5773", "Socket BGA5773",
      "Socket AM5", "Socket SP5", "Socket SP6", "Socket BGA883", "Socket BGA1190",
      "Socket BGA4129", "Socket LGA4710", "Socket LGA7529"};
  return Pick(names, code);
}

// Returns bytes, -1 for an empty slot, or -2 when the size is unknown or the size field is
// missing. For example, 0x2000 gives 8192 MiB, and 0x8200 gives 512 KiB because bit 15 selects
// KiB.
long long MemoryDeviceBytes(const SmbiosStructure& s) {
  Fields f{s};
  if (!f.Has(0x0C, 2)) return -2;
  unsigned size = f.W(0x0C);
  if (size == 0) return -1;
  if (size == 0xFFFF) return -2;
  // 0x7FFF defers to the extended size at 0x1C, in MiB, with bit 31 dropped. Without that field,
  // 0x7FFF is read as a plain MiB count.
  if (size == 0x7FFF && f.Has(0x1C, 4)) return static_cast<long long>(f.D(0x1C) & 0x7FFFFFFFu) << 20;
  if (size & 0x8000u) return static_cast<long long>(size & 0x7FFFu) << 10;
  return static_cast<long long>(size) << 20;
}

// Scans jep106 for a line of the form bank, tab, two uppercase hex digits, tab, name. Codes
// without odd parity, bank 0 or out-of-range codes return "" without scanning.
Text Jep106Name(const Text& jep106, int bank, int code) {
  if (bank < 1 || code <= 0 || code > 0xFF || !OddParity(static_cast<unsigned>(code))) return "";
  // For example, bank 1 and code 0x2C look for the prefix "1\t2C\t"; the first matching line wins.
  Text prefix = std::to_string(bank) + "\t" + Hex(static_cast<unsigned>(code), 2) + "\t";
  size_t at = 0;
  while (at < jep106.size()) {
    size_t end = jep106.find('\n', at);
    if (end == Text::npos) end = jep106.size();
    if (jep106.compare(at, prefix.size(), prefix) == 0) {
      Text name = jep106.substr(at + prefix.size(), end - at - prefix.size());
      // A trailing carriage return is dropped so files with CRLF line ends match the same way.
      if (!name.empty() && name.back() == '\r') name.pop_back();
      return name;
    }
    at = end + 1;
  }
  return "";
}

// Each structure is a 4-byte header of type, length and handle, then length - 4 more formatted
// bytes, then its strings. The first malformed structure sets problem and ends the walk, keeping
// the ones already read.
std::vector<SmbiosStructure> WalkSmbiosTable(const Text& table, Text& problem) {
  std::vector<SmbiosStructure> list;
  problem.clear();
  size_t at = 0;
  const size_t size = table.size();
  while (at < size) {
    if (size - at < 4) {
      problem = "Truncated structure header at offset " + std::to_string(at);
      break;
    }
    SmbiosStructure s;
    s.type = static_cast<int>(Byte(table, at));
    s.length = static_cast<int>(Byte(table, at + 1));
    s.handle = static_cast<int>(Word(table, at + 2));
    // A length below 4 could not hold the header itself.
    if (s.length < 4) {
      problem = "Invalid structure length " + std::to_string(s.length) + " at offset " + std::to_string(at);
      break;
    }
    if (static_cast<size_t>(s.length) > size - at) {
      problem = "Structure at offset " + std::to_string(at) + " runs past the end of the table";
      break;
    }
    // formatted keeps the header bytes, which is why Fields offsets count from the type byte.
    s.formatted = table.substr(at, static_cast<size_t>(s.length));
    // The string set ends with two zero bytes (an empty set is just those).
    size_t p = at + static_cast<size_t>(s.length);
    size_t end = Text::npos;
    // The search starts right after the formatted area, so an empty string set is found at its
    // first byte.
    for (size_t i = p; i + 1 < size; ++i) {
      if (table[i] == '\0' && table[i + 1] == '\0') {
        end = i;
        break;
      }
    }
    if (end == Text::npos) {
      problem = "Strings of the structure at offset " + std::to_string(at) + " run past the end of the table";
      break;
    }
    // Splits the string set at each zero byte, up to the double zero. The bytes "A\0B\0\0" give
    // the strings "A" and "B".
    size_t q = p;
    while (q < end) {
      size_t zero = table.find('\0', q);
      if (zero == Text::npos || zero > end) zero = end;
      s.strings.push_back(table.substr(q, zero - q));
      q = zero + 1;
    }
    // Skips both terminating zero bytes to reach the next header.
    at = end + 2;
    list.push_back(s);
    // Type 127 ends the table; any bytes after it are not read.
    if (s.type == 127) break;
  }
  return list;
}

// The header is 8 bytes: byte 1 is the major version, byte 2 the minor, and dword 4 the table
// length. The table is cut to the bytes actually present.
int LoadSmbiosFirmwareBlob(const Text& data, SmbiosImage& image, Text& error) {
  if (data.size() < 8) {
    error = "SMBIOS firmware table too short";
    return 0;
  }
  uint32_t length = Dword(data, 4);
  size_t available = data.size() - 8;
  image.major = static_cast<int>(Byte(data, 1));
  image.minor = static_cast<int>(Byte(data, 2));
  image.docrev = 0;
  image.table = data.substr(8, length < available ? length : available);
  image.source = "RSMB";
  return 1;
}

int LoadSmbiosImage(const Text& data, SmbiosImage& image, Text& error) {
  // Resets the image first so no field from an earlier load survives.
  image = SmbiosImage();
  // In the 64-bit entry point, bytes 7-9 hold the version, dword 12 the maximum table size and
  // qword 16 the table address.
  if (data.compare(0, 5, "_SM3_") == 0 && data.size() >= 24) {
    image.major = static_cast<int>(Byte(data, 7));
    image.minor = static_cast<int>(Byte(data, 8));
    image.docrev = static_cast<int>(Byte(data, 9));
    uint64_t maximum = Dword(data, 12);
    uint64_t address = Qword(data, 16);
    if (address >= data.size()) address = 32;  // a physical address: the table follows the entry point
    // The clamp keeps the address at most the data size, so the subtraction below cannot wrap when
    // the data is shorter than 32 bytes.
    if (address > data.size()) address = data.size();
    uint64_t available = data.size() - address;
    image.table = data.substr(static_cast<size_t>(address), static_cast<size_t>(maximum < available ? maximum : available));
    image.source = "dump";
    return 1;
  }
  // In the 32-bit entry point, bytes 6-7 hold the version, word 0x16 the table length and dword
  // 0x18 the table address.
  if (data.compare(0, 4, "_SM_") == 0 && data.size() >= 31) {
    image.major = static_cast<int>(Byte(data, 6));
    image.minor = static_cast<int>(Byte(data, 7));
    // Version 2.31 and the like are written as 2.3 by their firmware.
    if (image.major == 2 && image.minor == 31) image.minor = 3;
    if (image.major == 2 && image.minor == 33) image.minor = 3;
    if (image.major == 2 && image.minor == 51) image.minor = 6;
    uint64_t length = Word(data, 0x16);
    uint64_t address = Dword(data, 0x18);
    if (address >= data.size()) address = 32;
    if (address > data.size()) address = data.size();
    uint64_t available = data.size() - address;
    image.table = data.substr(static_cast<size_t>(address), static_cast<size_t>(length < available ? length : available));
    image.source = "dump";
    return 1;
  }
  // The firmware blob: calling method 0 or 1, a major version, and a length
  // that fits the data after the 8-byte header.
  if (data.size() >= 12 && Byte(data, 0) <= 1 && Byte(data, 1) >= 2 && Byte(data, 1) <= 3 &&
      Dword(data, 4) <= data.size() - 8 && Dword(data, 4) + 16 >= data.size() - 8 && Dword(data, 4) >= 4) {
    // The header length must be within 16 bytes of the data after the header. For a 1000-byte
    // blob, a length of 992 passes, but 900 fails because 916 is less than 992.
    return LoadSmbiosFirmwareBlob(data, image, error);
  }
  // A bare table is accepted when byte 1, the first structure's length, is at least 4. In that
  // case the version stays 0.
  if (data.size() >= 4 && Byte(data, 1) >= 4) {
    image.table = data;
    image.source = "table";
    return 1;
  }
  error = "Not an SMBIOS table";
  return 0;
}

// Writes the DMI summary row before the structure rows. Version 0 is shown as "Unknown".
void DecodeSmbiosImage(const SmbiosImage& image, const Text& jep106, YamlWriter& writer) {
  YamlNode& section = AddYamlChild(writer.root, "SMBIOS");
  YamlNode& dmi = AddYamlRow(section, "DMI");
  if (image.major) SetYamlText(dmi, "SMBIOS Version", std::to_string(image.major) + "." + std::to_string(image.minor));
  else SetYamlText(dmi, "SMBIOS Version", "Unknown");
  SetYamlText(dmi, "Source", image.source);
  SetYamlNumber(dmi, "SMBIOS Length", static_cast<long long>(image.table.size()));
  Text problem;
  std::vector<SmbiosStructure> list = WalkSmbiosTable(image.table, problem);
  SetYamlNumber(dmi, "Structure Count", static_cast<long long>(list.size()));
  // The problem goes both into the DMI row and into the writer's error list. Structures read
  // before it are still decoded below.
  if (!problem.empty()) {
    SetYamlText(dmi, "Table Problem", problem);
    AddYamlError(writer, "SMBIOS table broken: " + problem);
  }
  for (const SmbiosStructure& s : list) {
    YamlNode& row = AddYamlRow(section, kSmbiosTableRow.name);
    SetYamlNumber(row, kSmbiosTableType.name, s.type);
    SetYamlNumber(row, "Table Length", s.length);
    SetYamlNumber(row, "Table Handle", s.handle);
    SetYamlText(row, kSmbiosDescription.name, SmbiosTypeName(s.type));
    // Fields only refers to s, which lives in list until the loop ends.
    Fields f{s};
    // Types without a decoder keep only their header and description.
    switch (s.type) {
      case 0: DecodeBios(f, row); break;
      case 1: DecodeSystem(f, row, image.major, image.minor); break;
      case 2: DecodeBoard(f, row); break;
      case 3: DecodeChassis(f, row); break;
      case 4: DecodeProcessor(f, row); break;
      case 7: DecodeCache(f, row); break;
      case 9: DecodeSlot(f, row); break;
      case 16: DecodeMemoryArray(f, row); break;
      case 17: DecodeMemoryDevice(f, row, jep106); break;
      case 19: DecodeMappedAddress(f, row); break;
      default: break;
    }
  }
}
