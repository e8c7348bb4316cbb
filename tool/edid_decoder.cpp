#include "tool/edid_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/lookup_key.h"
#include "base/numbers.h"

namespace {

const unsigned char kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
const size_t kBlock = 128;
const size_t kDescriptorSize = 18;
const size_t kDescriptorOffsets[4] = {54, 72, 90, 108};

bool IsPrintable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// A descriptor's 13 text bytes: up to LF or NUL, bytes that are not
// printable dropped, trailing blanks trimmed.
Text CleanString(const unsigned char* data, size_t size) {
  Text text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x0A || data[i] == 0x00) break;
    if (IsPrintable(data[i])) text += static_cast<char>(data[i]);
  }
  size_t end = text.find_last_not_of(' ');
  return end == Text::npos ? Text() : text.substr(0, end + 1);
}

bool HasLetterAndDigit(const Text& text) {
  bool letter = false, digit = false;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letter = true;
    if (c >= '0' && c <= '9') digit = true;
  }
  return letter && digit;
}

// A part number as panel makers write them: six characters or more, letters
// and digits ("NV140FHM-N62", "LP156WF6-SPB1"); not a maker's name ("AUO",
// "LG Display") or a code ("W0D8C").
bool LooksLikePartNumber(const Text& text) { return text.size() >= 6 && HasLetterAndDigit(text); }

// The notebook-panel layout PC makers (Dell first) ask for: their own
// five-character part number, one binary byte (the supplier's EDID
// revision), then the panel maker's model cut to the seven bytes left.
bool ReadDellStyleModel(const unsigned char* data, Text& model, bool& cut) {
  for (int i = 0; i < 5; ++i)
    if (!IsPrintable(data[i]) || data[i] == ' ') return false;
  if (IsPrintable(data[5]) || data[5] == 0x0A) return false;
  model = CleanString(data + 6, 7);
  if (model.size() < 4 || !HasLetterAndDigit(model)) return false;
  cut = true;
  for (int i = 6; i < 13; ++i)
    if (!IsPrintable(data[i])) cut = false;
  return true;
}

void ReadDetailedTiming(const unsigned char* d, EdidFacts& edid) {
  edid.width = d[2] | ((d[4] & 0xF0) << 4);
  edid.height = d[5] | ((d[7] & 0xF0) << 4);
  edid.interlaced = (d[17] & 0x80) != 0;
  if (edid.interlaced) edid.height *= 2;
  edid.imageWidthMm = d[12] | ((d[14] & 0xF0) << 4);
  edid.imageHeightMm = d[13] | ((d[14] & 0x0F) << 8);
}

bool IsDetailedTiming(const unsigned char* d) { return d[0] != 0 || d[1] != 0; }

// The first detailed timing of a CTA-861 extension block, which carries
// them after its data blocks (byte 2 gives where).
bool ReadCtaTiming(const unsigned char* block, EdidFacts& edid) {
  if (block[0] != 0x02) return false;
  size_t offset = block[2];
  if (offset < 4) return false;
  for (; offset + kDescriptorSize <= kBlock - 1; offset += kDescriptorSize) {
    if (!IsDetailedTiming(block + offset)) return false;
    ReadDetailedTiming(block + offset, edid);
    return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of one line of hex pairs ("00 ff ff" or "00ffff"); false when the
// line holds anything else.
bool ReadHexLine(const Text& line, std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> read;
  int high = -1;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (high >= 0) return false;
      continue;
    }
    int digit = HexDigit(c);
    if (digit < 0) return false;
    if (high < 0) {
      high = digit;
    } else {
      read.push_back(static_cast<unsigned char>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0 || read.empty()) return false;
  bytes.insert(bytes.end(), read.begin(), read.end());
  return true;
}

}  // namespace

EdidFacts DecodeEdid(const std::vector<unsigned char>& bytes) {
  EdidFacts edid;
  edid.length = bytes.size();
  // Every read below stays inside the bytes given: a short EDID is read as
  // far as it goes, the rest counted as zero.
  std::vector<unsigned char> base(bytes.begin(), bytes.begin() + std::min(bytes.size(), kBlock));
  const size_t present = base.size();
  base.resize(kBlock, 0);
  const unsigned char* b = base.data();
  edid.hasHeader = present >= 8 && std::equal(kHeader, kHeader + 8, b);
  if (present == kBlock) {
    unsigned sum = 0;
    for (size_t i = 0; i < kBlock; ++i) sum += b[i];
    edid.checksumOk = (sum & 0xFF) == 0;
  }
  if (present >= 10) {
    unsigned id = (b[8] << 8) | b[9];
    unsigned letters[3] = {(id >> 10) & 31, (id >> 5) & 31, id & 31};
    if (id != 0)
      for (unsigned letter : letters)
        edid.manufacturerId += static_cast<char>('@' + letter);  // 0 and 27-31 are no letters: '@', '[' ... '_'

  }
  if (present >= 12) {
    edid.productCode = b[10] | (b[11] << 8);
    edid.hasProductCode = true;
  }
  if (present >= 18) {
    edid.week = b[16];
    edid.isModelYear = b[16] == 0xFF;
    edid.year = 1990 + b[17];
    edid.yearUnset = b[17] == 0;
  }
  if (present >= 20) {
    edid.version = b[18];
    edid.revision = b[19];
  }
  if (present >= 23) {
    edid.imageWidthCm = b[21];
    edid.imageHeightCm = b[22];
  }
  bool haveTiming = false;
  for (size_t offset : kDescriptorOffsets) {
    if (offset + kDescriptorSize > present) break;
    const unsigned char* d = b + offset;
    if (IsDetailedTiming(d)) {
      if (!haveTiming) ReadDetailedTiming(d, edid);
      haveTiming = true;
      continue;
    }
    if (d[2] != 0) continue;
    if (d[3] == 0xFC && edid.productName.empty()) {
      edid.productName = CleanString(d + 5, 13);
    } else if (d[3] == 0xFE) {
      edid.dataStrings.push_back(CleanString(d + 5, 13));
      Text model;
      bool cut = false;
      if (ReadDellStyleModel(d + 5, model, cut)) {
        edid.partNumber = model;
        edid.partNumberCut = cut;
      } else if (LooksLikePartNumber(edid.dataStrings.back())) {
        edid.partNumber = edid.dataStrings.back();
        edid.partNumberCut = false;
      }
    }
  }
  for (size_t start = kBlock; !haveTiming && start + kBlock <= bytes.size(); start += kBlock)
    haveTiming = ReadCtaTiming(bytes.data() + start, edid);
  return edid;
}

Text EdidProductId(const EdidFacts& edid) {
  if (edid.manufacturerId.empty()) return "";
  char code[8];
  std::snprintf(code, sizeof code, "%04X", edid.productCode & 0xFFFF);
  return edid.manufacturerId + code;
}

int EdidDiagonalTenthsOfInch(const EdidFacts& edid) {
  double width = edid.imageWidthMm, height = edid.imageHeightMm;
  // 0 is no size; 4095 (all bits set) is a timing of filler bytes.
  if (width == 0 || height == 0 || width >= 4095 || height >= 4095) {
    width = edid.imageWidthCm * 10.0;
    height = edid.imageHeightCm * 10.0;
  }
  if (width == 0 || height == 0) return 0;
  double inches = std::sqrt(width * width + height * height) / 25.4;
  return static_cast<int>(RoundForDisplay(inches * 10.0, 0));
}

bool ReadSavedEdid(const Text& content, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (content.size() >= 8 && std::equal(kHeader, kHeader + 8, reinterpret_cast<const unsigned char*>(content.data()))) {
    bytes.assign(content.begin(), content.end());
    return true;
  }
  // A decoder's printout may give the bytes twice (its own hex dump after a
  // plain one): read the part after its "edid-decode (hex):" line.
  size_t start = content.find("edid-decode (hex):");
  start = start == Text::npos ? 0 : content.find('\n', start);
  if (start == Text::npos) return false;
  size_t position = start;
  while (position < content.size()) {
    size_t end = content.find('\n', position);
    if (end == Text::npos) end = content.size();
    Text line = content.substr(position, end - position);
    position = end + 1;
    if (line.compare(0, 4, "----") == 0) break;
    ReadHexLine(line, bytes);
  }
  if (bytes.size() < 8 || !std::equal(kHeader, kHeader + 8, bytes.data())) {
    bytes.clear();
    return false;
  }
  return true;
}

Text EdidHexText(const std::vector<unsigned char>& bytes) { return HexUpper(Text(bytes.begin(), bytes.end())); }
