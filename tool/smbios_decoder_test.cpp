/*
 * Checks the SMBIOS decoder against reference tables that have dmidecode's own text output beside
 * them, and against small tables built by hand. In the reference test, ReadDmidecode turns
 * dmidecode text into blocks and Decode loads and decodes the bytes. ReadOurRows then parses the
 * YAML back into rows, and the two lists are compared in order, field by field for each structure
 * type. The remaining tests use Structure() to build tables byte by byte. They probe the walker's
 * bounds, the three input forms, the type 17 fields and randomly damaged real tables.
 */
#include "tool/smbios_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data/embedded.h"
#include "tests/test_paths.h"
#include "tool/tool_files.h"

namespace {

// One structure as dmidecode printed it: its type, title and fields.
struct DmiBlock {
  int type = -1;
  Text title;
  std::map<Text, Text> fields;
};

// A block starts at each line that begins with "Handle ", and the line after it is the title.
// Fields are lines indented by exactly one tab. Lines before the first Handle line are ignored.
std::vector<DmiBlock> ReadDmidecode(const Text& text) {
  std::vector<DmiBlock> blocks;
  size_t at = 0;
  DmiBlock* current = nullptr;
  bool wantTitle = false;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == Text::npos) end = text.size();
    Text line = text.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, 7, "Handle ") == 0) {
      size_t t = line.find("DMI type ");
      blocks.emplace_back();
      current = &blocks.back();
      // stoi reads the digits after "DMI type " and stops at the first non-digit, so the rest of
      // the line is ignored.
      current->type = std::stoi(line.substr(t + 9));
      wantTitle = true;
      continue;
    }
    if (!current) continue;
    if (wantTitle) {
      current->title = line;
      wantTitle = false;
      continue;
    }
    // A second tab marks an item in a field's list, so those lines are skipped and only top-level
    // fields are kept.
    if (line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
      size_t colon = line.find(": ");
      if (colon != Text::npos) {
        Text key = line.substr(1, colon - 1);
        // The first value seen for a key wins, so a key repeated later in the block does not
        // overwrite it.
        if (!current->fields.count(key)) current->fields[key] = line.substr(colon + 2);
      } else if (!line.empty() && line.back() == ':') {
        // A field that ends in ':' and has no value (a list heading) is stored with an empty
        // value; the key drops the leading tab and the trailing colon.
        current->fields[line.substr(1, line.size() - 2)] = "";
      }
    }
  }
  return blocks;
}

// One "- Table:" row of our output: key -> value with the quotes undone.
struct OurRow {
  std::map<Text, Text> fields;
};

// Splits on CRLF. Each line that is exactly "- Table:" at eight spaces opens a row, and any other
// eight-space list item closes table mode. Keys are taken only at exactly twelve spaces of indent,
// so deeper nested lines are skipped. Single-quoted values lose their quotes and have '' collapsed
// to one quote, so 'it''s' reads as it's. A quoted '~' reads as empty.
std::vector<OurRow> ReadOurRows(const Text& out) {
  std::vector<OurRow> rows;
  size_t at = 0;
  bool inTable = false;
  while (at < out.size()) {
    size_t end = out.find("\r\n", at);
    if (end == Text::npos) end = out.size();
    Text line = out.substr(at, end - at);
    at = end + 2;
    if (line == "        - Table:") {
      rows.emplace_back();
      inTable = true;
      continue;
    }
    // This runs before the check below, so the next top-level item (such as the "- DMI" row) stops
    // keys from being added to the last table row.
    if (line.compare(0, 10, "        - ") == 0) inTable = false;
    if (!inTable || line.compare(0, 12, "            ") != 0 || line[12] == ' ') continue;
    size_t colon = line.find(": ", 12);
    if (colon == Text::npos) continue;
    Text key = line.substr(12, colon - 12);
    Text value = line.substr(colon + 2);
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
      Text inner = value.substr(1, value.size() - 2);
      value.clear();
      for (size_t i = 0; i < inner.size(); ++i) {
        value += inner[i];
        if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
      }
      if (value == "~") value.clear();
    }
    rows.back().fields[key] = value;
  }
  return rows;
}

// EXPECT rather than ASSERT lets decoding go ahead after a failed load. problem receives the first
// writer error, or "" when there is none.
Text Decode(const Text& data, Text* problem = nullptr) {
  SmbiosImage image;
  Text error;
  EXPECT_EQ(LoadSmbiosImage(data, image, error), 1) << error;
  YamlWriter writer;
  DecodeSmbiosImage(image, kx_jep106_ids_text(), writer);
  if (problem) *problem = writer.errors.empty() ? "" : writer.errors[0];
  return FormatYamlDocument(writer);
}

// dmidecode's size text ("16 GB", "512 MB") in bytes; -1 for anything else.
long long DmiSizeBytes(const Text& text) {
  size_t blank = text.find(' ');
  if (blank == Text::npos || text[0] < '0' || text[0] > '9') return -1;
  long long n = std::stoll(text.substr(0, blank));
  Text unit = text.substr(blank + 1);
  if (unit == "bytes") return n;
  if (unit == "kB") return n << 10;
  if (unit == "MB") return n << 20;
  if (unit == "GB") return n << 30;
  if (unit == "TB") return n << 40;
  return -1;
}

// Our output prints an unknown speed as 0, so "Unknown" maps to "0". Otherwise the number before
// the first blank is kept: "4800 MT/s" gives "4800". Text without a blank is returned whole,
// because npos takes the rest of the string.
Text DmiSpeed(const Text& text) {
  if (text == "Unknown") return "0";
  size_t blank = text.find(' ');
  return text.substr(0, blank);
}

// A string field: dmidecode says "Not Specified" where the string is absent,
// which our tool prints as NULL.
void ExpectSameString(const DmiBlock& dmi, const char* dmiKey, const OurRow& ours, const char* ourKey,
                      const Text& where) {
  // A field that dmidecode does not print is not checked. A field it does print must be present in
  // our row, or the rest of the check cannot run.
  auto d = dmi.fields.find(dmiKey);
  if (d == dmi.fields.end()) return;  // dmidecode shows no such field for this version
  auto o = ours.fields.find(ourKey);
  ASSERT_NE(o, ours.fields.end()) << where << " missing " << ourKey;
  // Our NULL must line up with dmidecode's "Not Specified"; any other value must match its text
  // exactly.
  if (o->second == "NULL") {
    EXPECT_EQ(d->second, "Not Specified") << where << " " << ourKey;
  }
  else EXPECT_EQ(o->second, d->second) << where << " " << ourKey;
}

// Only subfolders that hold a dump.bin count. Sorting fixes the order, so failures and the
// sampling in the damage test stay the same from run to run. The error_code overload turns a
// missing root into an empty list instead of an exception.
std::vector<std::filesystem::path> ReferenceTables() {
  std::vector<std::filesystem::path> list;
  std::filesystem::path root = SharedPath("reference/smbios");
  std::error_code code;
  for (auto& entry : std::filesystem::directory_iterator(root, code))
    if (entry.is_directory() && std::filesystem::exists(entry.path() / "dump.bin")) list.push_back(entry.path());
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace

TEST(SmbiosDecoder, AgreesWithDmidecodeOnEveryReferenceTable) {
  std::vector<std::filesystem::path> tables = ReferenceTables();
  KX_REQUIRE_REFERENCE_DATA(!tables.empty());
  int memoryDevicesChecked = 0;
  for (const auto& folder : tables) {
    Text name = folder.filename().string();
    int ok = 0;
    Text dump = ReadWholeFile((folder / "dump.bin").string(), &ok);
    ASSERT_EQ(ok, 1) << name;
    std::vector<DmiBlock> dmi = ReadDmidecode(ReadWholeFile((folder / "dmidecode.txt").string()));
    Text out = Decode(dump);
    std::vector<OurRow> ours = ReadOurRows(out);
    // Rows must match dmidecode's blocks one for one, so the loop below can pair them by index.
    ASSERT_EQ(ours.size(), dmi.size()) << name;
    // The bare table decodes to the same structures as the dump.
    Text fromTable = Decode(ReadWholeFile((folder / "table.bin").string()));
    // table.bin is the same table without an entry point in front, so it must give the same number
    // of rows.
    EXPECT_EQ(ReadOurRows(fromTable).size(), dmi.size()) << name;
    for (size_t i = 0; i < dmi.size(); ++i) {
      const DmiBlock& d = dmi[i];
      const OurRow& o = ours[i];
      Text where = name + " structure " + std::to_string(i) + " type " + std::to_string(d.type);
      // The type is checked first with ASSERT; if it differs, every later field comparison would
      // pair the wrong structures.
      ASSERT_EQ(o.fields.at("Table Type"), std::to_string(d.type)) << where;
      switch (d.type) {
        case 0:
          ExpectSameString(d, "Vendor", o, "Vendor", where);
          ExpectSameString(d, "Version", o, "Version", where);
          ExpectSameString(d, "Release Date", o, "Release Date", where);
          EXPECT_EQ(o.fields.at("Description"), "BIOS Information");
          break;
        case 1:
        case 2:
          ExpectSameString(d, "Manufacturer", o, "Manufacturer", where);
          ExpectSameString(d, "Product Name", o, "Product Name", where);
          ExpectSameString(d, "Version", o, "Version", where);
          ExpectSameString(d, "Serial Number", o, "Serial Number", where);
          break;
        case 3:
          ExpectSameString(d, "Manufacturer", o, "Manufacturer", where);
          EXPECT_EQ(o.fields.at("Type"), d.fields.at("Type")) << where;
          EXPECT_EQ(o.fields.at("Description"), "System Enclosure Information");
          break;
        case 4:
          ExpectSameString(d, "Socket Designation", o, "Socket Designation", where);
          if (d.fields.count("Upgrade")) {
            EXPECT_EQ(o.fields.at("Processor Upgrade"), d.fields.at("Upgrade")) << where;
          }
          if (d.fields.count("Family")) {
            EXPECT_EQ(o.fields.at("Family"), d.fields.at("Family")) << where;
          }
          break;
        case 16:
          EXPECT_EQ(o.fields.at("Description"), "Memory Array");
          EXPECT_EQ(o.fields.at("Number of Slots"), d.fields.at("Number Of Devices")) << where;
          break;
        case 17: {
          long long bytes = DmiSizeBytes(d.fields.at("Size"));
          if (bytes < 0) {
            EXPECT_EQ(o.fields.count("Device Size"), 0u) << where;
          } else {
            EXPECT_EQ(o.fields.at("Device Size"), std::to_string(bytes)) << where;
          }
          if (d.fields.count("Type")) {
            EXPECT_EQ(o.fields.at("Device Type"), d.fields.at("Type")) << where;
          }
          if (d.fields.count("Speed")) {
            EXPECT_EQ(o.fields.at("Speed (MT/s)"), DmiSpeed(d.fields.at("Speed"))) << where;
          }
          if (d.fields.count("Configured Memory Speed")) {
            EXPECT_EQ(o.fields.at("Configured Memory Speed (MT/s)"), DmiSpeed(d.fields.at("Configured Memory Speed")))
                << where;
          }
          if (d.fields.count("Form Factor")) {
            EXPECT_EQ(o.fields.at("Form Factor"), d.fields.at("Form Factor")) << where;
          }
          ExpectSameString(d, "Part Number", o, "Part Number", where);
          // The maker as the firmware wrote it, JEDEC codes too.
          ExpectSameString(d, "Manufacturer", o, "Manufacturer", where);
          ++memoryDevicesChecked;
          break;
        }
        default:
          break;
      }
    }
  }
  // Type 17 checks run only when dmidecode printed a type 17 block. Requiring more than 300 of
  // them shows the reference set actually exercised memory decoding.
  EXPECT_GT(memoryDevicesChecked, 300);
}

TEST(SmbiosDecoder, Jep106NamesNeedParity) {
  const Text list = kx_jep106_ids_text();
  // 0xCE has five set bits, an odd count. 0x4E is the same low seven bits without the top bit, so
  // it has four, and the lookup must reject it.
  EXPECT_EQ(Jep106Name(list, 1, 0xCE), "Samsung");
  EXPECT_EQ(Jep106Name(list, 1, 0x4E), "");  // parity bit missing
}

namespace {

// The header is the type byte, then length = 4 + the formatted bytes, then the handle in
// little-endian order. Each string ends with a NUL and one more NUL closes the set; a structure
// with no strings gets two NULs. The length is a single byte, so the formatted part must stay
// under 252 bytes.
Text Structure(int type, const Text& formattedAfterHeader, const TextList& strings, int handle = 0) {
  Text s;
  s += static_cast<char>(type);
  s += static_cast<char>(4 + formattedAfterHeader.size());
  s += static_cast<char>(handle & 0xFF);
  s += static_cast<char>(handle >> 8);
  s += formattedAfterHeader;
  if (strings.empty()) s += Text(2, '\0');
  for (const Text& t : strings) s += t + Text(1, '\0');
  if (!strings.empty()) s += Text(1, '\0');
  return s;
}

Text SystemStructure() {
  // Type 1 string numbers go at offsets 4 to 7: manufacturer 1 ("Maker"), product 2 ("Model"),
  // version 0 (absent), serial 3 ("SN1"). Total size: 8 header and formatted bytes + 16 string
  // bytes + 1 closing NUL = 25.
  return Structure(1, Text("\x01\x02\x00\x03", 4), {"Maker", "Model", "SN1"});
}

}  // namespace

TEST(SmbiosDecoder, WalkerNeverReadsPastTheTable) {
  Text good = SystemStructure() + Structure(127, "", {}, 1);
  Text problem;
  EXPECT_EQ(WalkSmbiosTable(good, problem).size(), 2u);
  EXPECT_EQ(problem, "");
  // Every truncation of the table walks without reading outside it (the
  // sanitizer builds would catch a stray read) and keeps whole structures only.
  const size_t firstEnd = SystemStructure().size();
  // Every cut shorter than the first structure must yield nothing. Only cut 0 (empty) and cut 25
  // (exactly one whole structure) count as clean ends.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    Text part = good.substr(0, cut);
    std::vector<SmbiosStructure> list = WalkSmbiosTable(part, problem);
    EXPECT_EQ(list.size(), cut >= firstEnd ? 1u : 0u) << cut;
    // Ending right after a whole structure is a clean end (tables without
    // End-of-Table exist); anything else is reported.
    EXPECT_EQ(problem.empty(), cut == 0 || cut == firstEnd) << cut;
  }
  // Lengths that lie: longer than the table, shorter than a header, zero.
  for (int length : {0, 2, 3, 200, 255}) {
    Text lying = good;
    lying[1] = static_cast<char>(length);
    std::vector<SmbiosStructure> list = WalkSmbiosTable(lying, problem);
    EXPECT_TRUE(list.empty()) << length;
    EXPECT_NE(problem, "") << length;
  }
  // A string number past the string set reads as a bad index, not memory.
  Text badIndex = Structure(1, Text("\x09\x01\x00\x00", 4), {"Only"}) + Structure(127, "", {}, 1);
  Text out = Decode(badIndex);
  EXPECT_NE(out.find("            Manufacturer: '<BAD INDEX>'\r\n"), Text::npos);
  EXPECT_NE(out.find("            Version: 'NULL'\r\n"), Text::npos);
}

TEST(SmbiosDecoder, BrokenTableStopsAtTheBreakAndSaysSo) {
  std::filesystem::path folder = std::filesystem::path(SharedPath("reference/smbios")) / "hyperv-gen1-broken";
  int ok = 0;
  Text table = ReadWholeFile((folder / "table.bin").string(), &ok);
  KX_REQUIRE_REFERENCE_DATA(ok);
  Text problem;
  Text out = Decode(table, &problem);
  // The walk keeps the five structures before the break, and the reason reaches writer.errors,
  // which Decode reports as problem.
  EXPECT_EQ(ReadOurRows(out).size(), 5u);
  EXPECT_NE(problem.find("Invalid structure length 0"), Text::npos);
}

TEST(SmbiosDecoder, TheThreeFormsGiveTheSameTable) {
  Text table = SystemStructure() + Structure(127, "", {}, 1);
  // The firmware blob: method, major, minor, revision, length, table.
  Text blob = Text("\x00\x03\x02\x00", 4);
  uint32_t n = static_cast<uint32_t>(table.size());
  for (int i = 0; i < 4; ++i) blob += static_cast<char>((n >> (8 * i)) & 0xFF);
  blob += table;
  // A dump file: _SM3_ entry point, padding, table at offset 32.
  Text dump = "_SM3_";
  // These fill entry-point bytes 5 to 11: checksum, entry length 0x18 = 24, version 3.3, docrev 0,
  // entry revision 1 and a reserved byte. The table's maximum size follows at offset 12.
  dump += Text("\x00\x18\x03\x03\x00\x01\x00", 7);
  for (int i = 0; i < 4; ++i) dump += static_cast<char>((n >> (8 * i)) & 0xFF);
  // The eight-byte table address at offset 16 holds 32, the offset where the table starts in this
  // file. The padding then brings the file up to 32 bytes.
  dump += Text("\x20\x00\x00\x00\x00\x00\x00\x00", 8);
  dump += Text(32 - dump.size(), '\0');
  dump += table;
  for (const Text& data : {table, blob, dump}) {
    SmbiosImage image;
    Text error;
    ASSERT_EQ(LoadSmbiosImage(data, image, error), 1);
    EXPECT_EQ(image.table, table);
  }
  SmbiosImage image;
  Text error;
  EXPECT_EQ(LoadSmbiosImage(Text(""), image, error), 0);
  EXPECT_EQ(LoadSmbiosImage(Text("\x01\x00\x00", 3), image, error), 0);
  // A blob whose length says more than it carries keeps to what is there.
  Text shortBlob = blob.substr(0, blob.size() - 5);
  ASSERT_EQ(LoadSmbiosFirmwareBlob(shortBlob, image, error), 1);
  EXPECT_EQ(image.table, table.substr(0, table.size() - 5));
}

TEST(SmbiosDecoder, MemoryDeviceFieldsKestrixReads) {
  // A type 17 of SMBIOS 3.2 length with the extended size and speeds.
  Text f(0x54 - 4 + 8, '\0');
  auto put16 = [&](int offset, unsigned v) {
    f[offset - 4] = static_cast<char>(v & 0xFF);
    f[offset - 3] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](int offset, uint32_t v) {
    put16(offset, v & 0xFFFF);
    put16(offset + 2, v >> 16);
  };
  // A size word of 0x7FFF sends the reader to the extended size at 0x1C, given in MiB: 65536 MiB =
  // 68719476736 bytes, which is the value checked below.
  put16(0x0C, 0x7FFF);
  put32(0x1C, 65536);  // 64 GiB in MiB
  f[0x0E - 4] = 0x0D;  // SODIMM
  f[0x12 - 4] = 0x22;  // DDR5
  // A speed of 0xFFFF defers to the extended speed at 0x54, which holds 8000.
  put16(0x15, 0xFFFF);
  put32(0x54, 8000);
  f[0x17 - 4] = 1;  // maker string
  f[0x1A - 4] = 2;  // part number
  put16(0x20, 0);   // configured speed unknown
  Text out = Decode(Structure(17, f, {"80CE", "M425R1GB4BB0-CWM "}) + Structure(127, "", {}, 1));
  EXPECT_NE(out.find("            Device Size: 68719476736\r\n"), Text::npos) << out;
  EXPECT_NE(out.find("            Device Type: 'DDR5'\r\n"), Text::npos);
  EXPECT_NE(out.find("            Form Factor: 'SODIMM'\r\n"), Text::npos);
  EXPECT_NE(out.find("            Speed (MT/s): 8000\r\n"), Text::npos);
  EXPECT_NE(out.find("            Configured Memory Speed (MT/s): 0\r\n"), Text::npos);
  // The maker as the firmware wrote it: Kestrix judges JEDEC codes itself.
  EXPECT_NE(out.find("            Manufacturer: '80CE'\r\n"), Text::npos);
  EXPECT_NE(out.find("            Part Number: 'M425R1GB4BB0-CWM '\r\n"), Text::npos);
  // The speed line must come before the configured speed line.
  EXPECT_LT(out.find("Speed (MT/s): 8000"), out.find("Configured Memory Speed"));
  // An empty slot has no size line at all.
  put16(0x0C, 0);
  out = Decode(Structure(17, f, {"80CE", "X"}) + Structure(127, "", {}, 1));
  EXPECT_EQ(out.find("Device Size:"), Text::npos);
  // Sizes in KiB and MiB.
  SmbiosStructure s;
  // A length of 0x15 is just enough to cover the size word at 0x0C and 0x0D.
  s.length = 0x15;
  s.formatted = Text(0x15, '\0');
  s.formatted[0x0C] = 0x00;
  // Bit 15 of the size word selects KiB: 0x8200 leaves 0x200 = 512, giving 512 << 10 bytes.
  s.formatted[0x0D] = static_cast<char>(0x82);  // 0x8200: 512 KiB
  EXPECT_EQ(MemoryDeviceBytes(s), 512ll << 10);
  s.formatted[0x0D] = 0x02;                       // 0x0200: 512 MiB
  EXPECT_EQ(MemoryDeviceBytes(s), 512ll << 20);
  // 0xFFFF means the size is unknown, which MemoryDeviceBytes returns as -2.
  s.formatted[0x0C] = static_cast<char>(0xFF);
  s.formatted[0x0D] = static_cast<char>(0xFF);
  EXPECT_EQ(MemoryDeviceBytes(s), -2);
}

TEST(SmbiosDecoder, DamagedRealTablesNeverReadOutside) {
  // Real tables with bytes changed at pseudo-random places (lengths, string
  // numbers, size fields): every one decodes without reading outside the
  // table (the sanitizer build checks each access) and stays well-formed.
  std::vector<std::filesystem::path> tables = ReferenceTables();
  KX_REQUIRE_REFERENCE_DATA(!tables.empty());
  // The fixed seed makes this linear congruential generator produce the same damage on every run.
  // Returning seed >> 8 drops the low bits, which vary least.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (size_t t = 0; t < tables.size(); t += 5) {
    Text table = ReadWholeFile((tables[t] / "table.bin").string());
    // An empty table is skipped, since the modulo by damaged.size() below would divide by zero.
    if (table.empty()) continue;
    for (int round = 0; round < 40; ++round) {
      Text damaged = table;
      // Each round overwrites eight random bytes and then cuts 0 to size/4 bytes from the end. For
      // example, a 1000-byte table loses up to 250 bytes.
      for (int k = 0; k < 8; ++k) damaged[next() % damaged.size()] = static_cast<char>(next() & 0xFF);
      damaged.resize(damaged.size() - next() % (damaged.size() / 4 + 1));
      SmbiosImage image;
      Text error;
      if (!LoadSmbiosImage(damaged, image, error)) continue;  // no longer looks like a table
      YamlWriter writer;
      DecodeSmbiosImage(image, kx_jep106_ids_text(), writer);
      Text out = FormatYamlDocument(writer);
      // Whatever the damage, the document must still open with "---" and end on a complete CRLF
      // line.
      EXPECT_EQ(out.compare(0, 5, "---\r\n"), 0);
      EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    }
  }
}
