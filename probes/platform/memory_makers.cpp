// The memory maker list (data/memory_makers.txt) and the maker rule of the
// module lines.
#include "probes/platform/memory_makers.h"

#include <cctype>
#include <utility>
#include <vector>

#include "data/embedded.h"
#include "probes/platform/firmware_fields.h"

namespace {

// One row of the maker list. codes holds the (bank, identity byte) pairs that MakerByCode
// compares, with banks counted from 1. MakerByBytes adds 1 to the count of continuation bytes, and
// "Bank 1" in a Module Manufacturer ID is passed as 1. prefixes holds the part-number starts that
// MemoryMakerByPartPrefix compares.
struct MakerRow {
  MemoryMaker maker;
  std::vector<std::pair<int, unsigned>> codes;  // bank, identity byte
  TextList prefixes;
};

// Appending one space flushes the last word. A run of spaces yields no empty word. Only ' '
// separates words, so a tab stays inside a word.
TextList Words(const Text& text) {
  TextList words;
  Text word;
  for (char c : text + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Empty text is not hex, so a bare "0x" or a blank code is rejected by every caller.
bool IsHex(const Text& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (HexDigit(c) < 0) return false;
  return true;
}

// Precondition: the two characters at and at + 1 exist and are hex digits. Every caller checks
// IsHex and the length first.
unsigned HexByteAt(const Text& text, size_t at) {
  return static_cast<unsigned>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
}

// Each row is name|codes|prefixes|family, and rows are separated by CR LF. '#' lines and blank
// lines are skipped, as are rows with fewer than four cells.
std::vector<MakerRow> ParseMakerList(const Text& list) {
  std::vector<MakerRow> rows;
  for (Text line : SplitText(list, "\r\n")) {
    if (line.empty() || line[0] == '#') continue;
    TextList cells = SplitText(line + "|", "|");
    if (cells.size() < 4) continue;
    MakerRow row;
    row.maker.name = cells[0];
    row.maker.family = cells[3];
    for (const Text& code : Words(cells[1])) {
      size_t colon = code.find(':');
      // A code word must be "bank:XX" with exactly two hex digits after the colon, so "1:2C" gives
      // (1, 0x2C). "1:2" or "1:2CD" is dropped silently and the rest of the row is kept.
      if (colon == Text::npos || code.size() != colon + 3 || !IsHex(code.substr(colon + 1))) continue;
      row.codes.push_back({static_cast<int>(TextToNumber(code.substr(0, colon))), HexByteAt(code, colon + 1)});
    }
    row.prefixes = Words(cells[2]);
    rows.push_back(row);
  }
  return rows;
}

const std::vector<MakerRow>& MakerList() {
  // The list is parsed once, on first use, and kept for the life of the program. The MemoryMaker
  // pointers that callers receive point into it and stay valid.
  static const std::vector<MakerRow> rows = ParseMakerList(kx_memory_makers_text());
  return rows;
}

// JEDEC bytes carry odd parity in bit 7. 0x80 has one set bit and passes; 0xCF has six and fails.
bool OddParity(unsigned byte) {
  int bits = 0;
  for (unsigned b = byte; b; b >>= 1) bits += static_cast<int>(b & 1u);
  return bits % 2 == 1;
}

// The search is linear in list order, so if a code appears in two rows, the first row wins.
const MemoryMaker* MakerByCode(int bank, unsigned code) {
  for (const MakerRow& row : MakerList())
    for (const auto& entry : row.codes)
      if (entry.first == bank && entry.second == code) return &row.maker;
  return nullptr;
}

bool StartsWithJedecId(const Text& text) {
  return text.size() >= 9 && EqualsIgnoreCase(text.substr(0, 9), "JEDEC ID:");
}

// The hex digits of a maker text in a JEDEC spelling, "" when it is none.
Text JedecHex(const Text& maker) {
  Text t = CleanFieldText(maker);
  if (StartsWithJedecId(t)) t = t.substr(9);
  t = RemoveAllBlanks(t);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = t.substr(2);
  // Only an even count of 4 to 16 hex digits is a code. "JEDEC ID:80 2C" becomes "802C", "0x80AD"
  // becomes "80AD", and a two-digit or odd-length text gives "".
  if (!IsHex(t) || t.size() % 2 != 0 || t.size() < 4 || t.size() > 16) return "";
  return UpperAscii(t);
}

// A bank byte: the count of continuation bytes, plain or with its parity
// bit (then the byte has odd parity); an identity byte has odd parity.
const MemoryMaker* MakerByBytes(unsigned bankByte, unsigned identity) {
  // A bank byte under 0x80 is taken as the plain count. For "80AD", the bank byte 0x80 has odd
  // parity and the identity 0xAD has five set bits, so the lookup is bank (0x80 & 0x7F) + 1 = 1
  // with identity 0xAD.
  if (bankByte >= 0x80 && !OddParity(bankByte)) return nullptr;
  if (!OddParity(identity) || identity == 0x7F) return nullptr;
  return MakerByCode(static_cast<int>(bankByte & 0x7Fu) + 1, identity);
}

}  // namespace

bool IsJedecMakerCode(const Text& maker) { return !JedecHex(maker).empty(); }

const MemoryMaker* MemoryMakerByJedecCode(const Text& maker) {
  const Text hex = JedecHex(maker);
  if (hex.empty()) return nullptr;
  if (hex.size() == 16) {
    // The SPD's own bytes: 7F for every bank passed, the identity, zeros.
    size_t at = 0;
    while (at + 2 < hex.size() && HexByteAt(hex, at) == 0x7F) at += 2;
    if (const MemoryMaker* maker = MakerByBytes(static_cast<unsigned>(at / 2), HexByteAt(hex, at)))
      return maker;
  }
  // Bank byte first, then the identity; the first two bytes of longer codes
  // name the module's maker (the next two, if any, its chips' maker).
  if (const MemoryMaker* maker = MakerByBytes(HexByteAt(hex, 0), HexByteAt(hex, 2))) return maker;
  // The same two bytes in the other order ("9801" for 01 98).
  return MakerByBytes(HexByteAt(hex, 2), HexByteAt(hex, 0));
}

Text MakerOfModuleManufacturerId(const Text& value) {
  const Text upper = UpperAscii(value);
  int bankAt = FindText(upper, "BANK ");
  int hexAt = FindText(upper, "HEX 0X");
  // Both markers must be found after the first character, and "HEX 0X" must be followed by two
  // characters. For "Bank 1, Hex 0xCE" the bank is read from just after "BANK" and the code is
  // "CE".
  if (bankAt > 0 && hexAt > 0 && static_cast<size_t>(hexAt) + 7 <= upper.size()) {
    int bank = static_cast<int>(TextToNumber(upper.substr(static_cast<size_t>(bankAt) + 4)));
    Text code = upper.substr(static_cast<size_t>(hexAt) + 5, 2);
    if (IsHex(code))
      if (const MemoryMaker* maker = MakerByCode(bank, HexByteAt(code, 0))) return maker->name;
  }
  // The fallback takes the bracketed text, from the first " (" to the last ")". It needs at least
  // one character between them, and a name that IsAbsentField treats as no maker gives "".
  size_t open = value.find(" (");
  size_t close = value.rfind(')');
  if (open != Text::npos && close != Text::npos && close > open + 2) {
    Text name = CleanFieldText(value.substr(open + 2, close - open - 2));
    if (!IsAbsentField(name, FieldKind::kMemoryMaker)) return name;
  }
  return "";
}

const MemoryMaker* MemoryMakerByPartPrefix(const Text& part) {
  const Text upper = UpperAscii(CleanFieldText(part));
  const MemoryMaker* best = nullptr;
  size_t bestLength = 0;
  for (const MakerRow& row : MakerList())
    for (const Text& prefix : row.prefixes)
      if (prefix.size() > bestLength && upper.compare(0, prefix.size(), UpperAscii(prefix)) == 0) {
        best = &row.maker;
        bestLength = prefix.size();
      }
  return best;
}

Text DecodeHexPartNumber(const Text& part) {
  Text t = RemoveAllBlanks(CleanFieldText(part));
  bool marked = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
  if (marked) t = t.substr(2);
  // Unmarked, only a long run of hex digits is a spelled part number.
  if (!IsHex(t) || t.size() % 2 != 0 || t.size() < (marked ? 4u : 16u)) return part;
  Text text;
  bool hasLetter = false;
  for (size_t at = 0; at < t.size(); at += 2) {
    unsigned byte = HexByteAt(t, at);
    if (byte == 0) continue;
    if (byte < 0x20 || byte > 0x7E) return part;
    if (std::isalpha(static_cast<int>(byte))) hasLetter = true;
    text += static_cast<char>(byte);
  }
  if (!marked && !hasLetter) return part;
  return CleanFieldText(text);
}

Text ModuleMakerName(const Text& makerText, const Text& partNumber, const Text& moduleManufacturerId) {
  const bool jedec = IsJedecMakerCode(makerText);
  if (!jedec && !IsAbsentField(makerText, FieldKind::kMemoryMaker)) return CleanFieldText(makerText);
  const MemoryMaker* byPrefix = MemoryMakerByPartPrefix(partNumber);
  if (jedec) {
    const MemoryMaker* byCode = MemoryMakerByJedecCode(makerText);
    // Example: "80CE" with "CMK16GX4M2B3200C16" gives a code maker and a prefix maker of different
    // families. The code is passed over, and with no ID the prefix's Corsair is returned.
    if (byCode && (!byPrefix || byPrefix->family == byCode->family)) return byCode->name;
  }
  Text byId = MakerOfModuleManufacturerId(moduleManufacturerId);
  if (!byId.empty()) return byId;
  return byPrefix ? byPrefix->name : Text();
}
