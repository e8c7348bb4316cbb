// The EDID decoder against 400 real EDIDs (../shared/reference/edid: laptop
// panels, monitors and odd ones), each with a reference decoder's reading,
// and against small made-up blocks for what the real ones do not show.
#include "tool/edid_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "tests/test_paths.h"
#include "tool/tool_files.h"

namespace {

// What the reference text says about one EDID.
struct Reference {
  Text manufacturer;
  long productCode = -1;
  Text productName;       // first "Display Product Name", as quoted
  bool nameCut = false;   // cut at a byte that is not printable
  TextList dataStrings;   // "Alphanumeric Data String"s, as quoted
  Text spwgModel;         // "SPWG Manufacturer P/N"
  int width = 0, height = 0, widthMm = -1, heightMm = -1;
  bool hasTiming = false;
  int year = 0;
  int widthCm = -1, heightCm = -1;
};

Text Quoted(const Text& line) {
  size_t open = line.find('\'');
  size_t close = line.rfind('\'');
  return open == Text::npos || close <= open ? Text() : line.substr(open + 1, close - open - 1);
}

Text TrimRight(const Text& text) {
  size_t end = text.find_last_not_of(' ');
  return end == Text::npos ? Text() : text.substr(0, end + 1);
}

Reference ReadReference(const Text& content) {
  Reference r;
  size_t text = content.find("Block 0, Base EDID:");
  size_t position = text == Text::npos ? content.size() : text;
  while (position < content.size()) {
    size_t end = content.find('\n', position);
    if (end == Text::npos) end = content.size();
    Text line = content.substr(position, end - position);
    position = end + 1;
    size_t first = line.find_first_not_of(' ');
    if (first == Text::npos) continue;
    Text body = line.substr(first);
    int a = 0, b = 0, c = 0, d = 0;
    if (body.rfind("Manufacturer: ", 0) == 0 && r.manufacturer.empty()) {
      r.manufacturer = body.substr(14);
    } else if (body.rfind("Model: ", 0) == 0 && r.productCode < 0) {
      r.productCode = std::atol(body.c_str() + 7);
    } else if (std::sscanf(body.c_str(), "Made in: week %d of %d", &a, &b) == 2) {
      r.year = b;
    } else if (std::sscanf(body.c_str(), "Made in: %d", &a) == 1 || std::sscanf(body.c_str(), "Model year: %d", &a) == 1) {
      r.year = a;
    } else if (std::sscanf(body.c_str(), "Maximum image size: %d cm x %d cm", &a, &b) == 2) {
      r.widthCm = a;
      r.heightCm = b;
    } else if (body.rfind("Image size is variable", 0) == 0) {
      r.widthCm = r.heightCm = 0;
    } else if (body.rfind("Display Product Name: ", 0) == 0 && r.productName.empty()) {
      r.productName = Quoted(body);
    } else if (body.rfind("Alphanumeric Data String: ", 0) == 0) {
      r.dataStrings.push_back(Quoted(body));
    } else if (body.rfind("SPWG Manufacturer P/N: ", 0) == 0 && r.spwgModel.empty()) {
      r.spwgModel = Quoted(body);
    } else if (!r.hasTiming && body.rfind("DTD ", 0) == 0) {
      size_t colon = body.find(':');
      if (colon == Text::npos || std::sscanf(body.c_str() + colon + 1, " %dx%d", &a, &b) != 2) continue;
      r.hasTiming = true;
      r.width = a;
      r.height = b;
      // "(382 mm x 215 mm)" or "(DE timing only, 331 mm x 207 mm)"; no
      // size when it is 0.
      size_t mm = body.find(" mm x ");
      size_t number = mm == Text::npos ? Text::npos : body.find_last_of(" (", mm - 1);
      r.widthMm = r.heightMm = 0;
      if (number != Text::npos && std::sscanf(body.c_str() + number + 1, "%d mm x %d mm", &c, &d) == 2) {
        r.widthMm = c;
        r.heightMm = d;
      }
    }
  }
  return r;
}

// index.tsv: file, group, flags, ...
std::map<Text, Text> ReadFlags() {
  std::map<Text, Text> flags;
  Text index = ReadWholeFile(SharedPath("reference/edid/index.tsv"));
  size_t position = index.find('\n');
  while (position != Text::npos && position + 1 < index.size()) {
    size_t end = index.find('\n', position + 1);
    Text line = index.substr(position + 1, (end == Text::npos ? index.size() : end) - position - 1);
    position = end;
    size_t tab1 = line.find('\t');
    size_t tab2 = tab1 == Text::npos ? Text::npos : line.find('\t', tab1 + 1);
    size_t tab3 = tab2 == Text::npos ? Text::npos : line.find('\t', tab2 + 1);
    if (tab3 == Text::npos) continue;
    flags[line.substr(0, tab1)] = line.substr(tab1 + 1, tab3 - tab1 - 1);
  }
  return flags;
}

bool ContainsBytes(const std::vector<unsigned char>& bytes, const Text& what) {
  return std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) != bytes.end();
}

TEST(EdidDecoder, AgreesWithTheReferenceOnEveryRealEdid) {
  // Where the decoder reads more than the reference set's sorting says:
  // the Dell-style layout with a revision byte of 0x03 ("JH291", 0x03,
  // then Sharp's LQ133M1LA2A cut to "M1LA2A"), sorted there as a panel
  // without a model.
  const std::map<Text, Text> judgedOtherwise = {{"sharp-shp13c1-0099fec60f52.txt", "M1LA2A"}};
  const std::map<Text, Text> flags = ReadFlags();
  KX_REQUIRE_REFERENCE_DATA(flags.size() == 400);
  int names = 0, partNumbers = 0, dellStyle = 0, productCodesOnly = 0;
  for (const auto& [file, flag] : flags) {
    int ok = 0;
    const Text content = ReadWholeFile(SharedPath("reference/edid/" + file), &ok);
    ASSERT_EQ(ok, 1) << file;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadSavedEdid(content, bytes)) << file;
    EXPECT_EQ(bytes.size() % 128, 0u) << file;
    const EdidFacts edid = DecodeEdid(bytes);
    const Reference r = ReadReference(content);
    EXPECT_TRUE(edid.hasHeader) << file;
    EXPECT_EQ(edid.manufacturerId, r.manufacturer) << file;
    EXPECT_EQ(static_cast<long>(edid.productCode), r.productCode) << file;
    EXPECT_EQ(edid.year, r.year) << file;
    EXPECT_EQ(edid.imageWidthCm, r.widthCm) << file;
    EXPECT_EQ(edid.imageHeightCm, r.heightCm) << file;
    if (r.hasTiming) {
      EXPECT_EQ(edid.width, r.width) << file;
      EXPECT_EQ(edid.height, r.height) << file;
      EXPECT_EQ(edid.imageWidthMm, r.widthMm) << file;
      EXPECT_EQ(edid.imageHeightMm, r.heightMm) << file;
    } else {
      EXPECT_EQ(edid.width, 0) << file;
    }
    // The reference cuts a string at its first byte that is not printable;
    // the decoder drops such bytes and reads on, so it may read further.
    const Text refName = TrimRight(r.productName);
    if (!r.productName.empty()) {
      ++names;
      EXPECT_EQ(edid.productName.compare(0, refName.size(), refName), 0) << file << ": " << edid.productName;
      if (flag.find("nonascii") == Text::npos && flag.find("ctrl") == Text::npos) {
        EXPECT_EQ(edid.productName, refName) << file;
      }
      continue;
    }
    if (!r.spwgModel.empty()) {
      ++dellStyle;
      EXPECT_EQ(edid.partNumber, TrimRight(r.spwgModel)) << file;
    } else if (flag.find("dell-style") != Text::npos) {
      // The reference prints only the PC maker's five characters; the
      // panel maker's model follows them after one binary byte.
      ++dellStyle;
      ASSERT_FALSE(r.dataStrings.empty()) << file;
      const Text code = r.dataStrings.front();
      ASSERT_EQ(code.size(), 5u) << file;
      EXPECT_GE(edid.partNumber.size(), 4u) << file;
      EXPECT_NE(edid.partNumber, code) << file;
      EXPECT_TRUE(ContainsBytes(bytes, edid.partNumber)) << file << ": " << edid.partNumber;
    } else if (judgedOtherwise.count(file)) {
      EXPECT_EQ(edid.partNumber, judgedOtherwise.at(file)) << file;
    } else if (flag.find("no-model") != Text::npos || flag.find("nonames") != Text::npos) {
      ++productCodesOnly;
      EXPECT_EQ(edid.partNumber, "") << file;
    } else if (flag.find("model") != Text::npos) {
      // The last string that reads as a part number (letters and digits, six
      // characters or more), as the reference's own sorting has it.
      ++partNumbers;
      Text last;
      for (const Text& s : r.dataStrings) {
        const Text t = TrimRight(s);
        if (t.size() >= 6 && t.find_first_of("0123456789") != Text::npos &&
            t.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != Text::npos)
          last = t;
      }
      EXPECT_EQ(edid.partNumber, last) << file;
    }
  }
  EXPECT_GE(names, 170);
  EXPECT_GE(dellStyle, 60);
  EXPECT_GE(partNumbers, 100);
  EXPECT_GE(productCodesOnly, 20);
}

std::vector<unsigned char> BaseBlock() {
  std::vector<unsigned char> b(128, 0);
  const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(header, header + 8, b.begin());
  b[8] = 0x09;  // "BOE"
  b[9] = 0xE5;
  b[10] = 0x1C;
  b[11] = 0x0A;
  b[16] = 12;
  b[17] = 31;   // 2021
  b[18] = 1;
  b[19] = 4;
  b[21] = 31;
  b[22] = 17;
  return b;
}

void PutDescriptor(std::vector<unsigned char>& b, size_t offset, unsigned char tag, const char* text, size_t size) {
  b[offset + 3] = tag;
  for (size_t i = 0; i < 13; ++i) b[offset + 5 + i] = i < size ? static_cast<unsigned char>(text[i]) : ' ';
}

void PutTiming(std::vector<unsigned char>& b, size_t offset, int width, int height, int mmWidth, int mmHeight) {
  b[offset] = 0x12;
  b[offset + 1] = 0x34;
  b[offset + 2] = width & 0xFF;
  b[offset + 4] = (width >> 8) << 4;
  b[offset + 5] = height & 0xFF;
  b[offset + 7] = (height >> 8) << 4;
  b[offset + 12] = mmWidth & 0xFF;
  b[offset + 13] = mmHeight & 0xFF;
  b[offset + 14] = ((mmWidth >> 8) << 4) | (mmHeight >> 8);
}

void FixChecksum(std::vector<unsigned char>& b) {
  unsigned sum = 0;
  for (size_t i = 0; i < 127; ++i) sum += b[i];
  b[127] = static_cast<unsigned char>((256 - (sum & 0xFF)) & 0xFF);
}

TEST(EdidDecoder, PanelStringsAndSize) {
  std::vector<unsigned char> b = BaseBlock();
  PutTiming(b, 54, 1920, 1080, 309, 174);
  PutDescriptor(b, 90, 0xFE, "BOE CQ\n", 7);
  PutDescriptor(b, 108, 0xFE, "NV140FHM-N62\n", 13);
  FixChecksum(b);
  EdidFacts e = DecodeEdid(b);
  EXPECT_TRUE(e.checksumOk);
  EXPECT_EQ(e.manufacturerId, "BOE");
  EXPECT_EQ(EdidProductId(e), "BOE0A1C");
  EXPECT_EQ(e.partNumber, "NV140FHM-N62");
  EXPECT_FALSE(e.partNumberCut);
  EXPECT_EQ(e.width, 1920);
  EXPECT_EQ(e.height, 1080);
  EXPECT_EQ(EdidDiagonalTenthsOfInch(e), 140);
  EXPECT_EQ(e.year, 2021);
  // Centimetres only when the timing gives no millimetres: 34.5 x 19.4 cm
  // round to 34 x 19 and would give 15.3 inches for a 15.6-inch panel.
  e.imageWidthMm = e.imageHeightMm = 0;
  e.imageWidthCm = 34;
  e.imageHeightCm = 19;
  EXPECT_EQ(EdidDiagonalTenthsOfInch(e), 153);
  e.imageWidthCm = e.imageHeightCm = 0;
  EXPECT_EQ(EdidDiagonalTenthsOfInch(e), 0);
}

TEST(EdidDecoder, DellStyleModelAndStringCleaning) {
  std::vector<unsigned char> b = BaseBlock();
  const char dell[13] = {'6', '9', '8', '5', 'X', '\x80', 'B', '1', '5', '6', 'H', 'T', 'F'};
  PutDescriptor(b, 90, 0xFE, dell, 13);
  const char dellShort[13] = {'W', '0', 'D', '8', 'C', '\x80', '1', '7', '3', 'H', 'G', 'E', '\n'};
  PutDescriptor(b, 72, 0xFC, "AB\x01" "C D  \n", 8);
  EdidFacts e = DecodeEdid(b);
  EXPECT_EQ(e.partNumber, "B156HTF");
  EXPECT_TRUE(e.partNumberCut);
  EXPECT_EQ(e.productName, "ABC D");
  EXPECT_FALSE(e.checksumOk);
  PutDescriptor(b, 90, 0xFE, dellShort, 13);
  e = DecodeEdid(b);
  EXPECT_EQ(e.partNumber, "173HGE");
  EXPECT_FALSE(e.partNumberCut);
  // A maker's name alone is no part number.
  PutDescriptor(b, 90, 0xFE, "LGPhilipsLCD\n", 13);
  EXPECT_EQ(DecodeEdid(b).partNumber, "");
}

TEST(EdidDecoder, ShortOrBrokenBytesGiveWhatTheyHold) {
  std::vector<unsigned char> b = BaseBlock();
  PutTiming(b, 54, 2560, 1440, 597, 336);
  for (size_t size : {size_t(0), size_t(5), size_t(9), size_t(12), size_t(60), size_t(127)}) {
    std::vector<unsigned char> part(b.begin(), b.begin() + size);
    EdidFacts e = DecodeEdid(part);
    EXPECT_FALSE(e.checksumOk) << size;
    EXPECT_EQ(e.manufacturerId.empty(), size < 10) << size;
    EXPECT_EQ(e.width, size >= 72 ? 2560 : 0) << size;
  }
  // The first timing of a CTA-861 extension when the base block has none.
  std::vector<unsigned char> two = BaseBlock();
  two.resize(256, 0);
  two[128] = 0x02;
  two[130] = 4;
  PutTiming(two, 132, 3840, 2160, 600, 340);
  EdidFacts e = DecodeEdid(two);
  EXPECT_EQ(e.width, 3840);
  EXPECT_EQ(e.imageWidthMm, 600);
  // A week byte of 0xFF makes the year a model year.
  b[16] = 0xFF;
  e = DecodeEdid(b);
  EXPECT_TRUE(e.isModelYear);
  EXPECT_EQ(e.year, 2021);
}

TEST(EdidDecoder, SavedFilesRawOrHex) {
  std::vector<unsigned char> b = BaseBlock();
  FixChecksum(b);
  std::vector<unsigned char> read;
  EXPECT_TRUE(ReadSavedEdid(Text(b.begin(), b.end()), read));
  EXPECT_EQ(read, b);
  const Text hex = EdidHexText(b);
  EXPECT_EQ(hex.substr(0, 20), "00FFFFFFFFFFFF0009E5");
  EXPECT_TRUE(ReadSavedEdid(hex + "\n", read));
  EXPECT_EQ(read, b);
  // Both dumps of a decoder's printout: only the second is read.
  Text spaced;
  for (size_t i = 0; i < b.size(); ++i) {
    spaced += hex.substr(i * 2, 2) + ((i % 16 == 15) ? "\n" : " ");
    if (i == 127) spaced += "\n";
  }
  EXPECT_TRUE(ReadSavedEdid("\nEDID (hex):\n" + hex + "\n\nedid-decode (hex):\n\n" + spaced +
                                "----------------\n\nBlock 0, Base EDID:\n  Model: 00 11\n",
                            read));
  EXPECT_EQ(read, b);
  EXPECT_FALSE(ReadSavedEdid("hello", read));
  EXPECT_FALSE(ReadSavedEdid("0102030405060708\n", read));
  EXPECT_TRUE(read.empty());
}

}  // namespace
