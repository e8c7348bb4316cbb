/*
 * Checks how lookup keys are built, as masked hex of each ID byte followed by a fixed
 * nine-character digest suffix, and how IniValueInText reads a value the way the system INI reader
 * does.
 */
#include <gtest/gtest.h>

#include "base/md5.h"
#include "probes/devices/name_tables.h"
#include "base/ini_text.h"

namespace {

// True for an empty text as well; only the digits 0-9 and the letters A-F pass.
bool OnlyUpperHex(const Text& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// The ID back from a key's hex part.
Text UnmaskKey(const Text& key) {
  Text id;
  // Hex pairs before the nine-character suffix are read back and unmasked with kTableByteMask, so
  // the test can recover the ID from a key.
  for (size_t i = 0; i + 1 < key.size() - 9; i += 2)
    id += static_cast<char>(std::stoi(key.substr(i, 2), nullptr, 16) ^ kTableByteMask);
  return id;
}

}  // namespace

TEST(HexUpper, TwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(HexUpper(""), "");
  // A zero byte and a byte above 0x7F are both written as two digits, e.g. 0xFF gives "FF".
  EXPECT_EQ(HexUpper(Text("\x00\x0a\xff\x7f", 4)), "000AFF7F");
  EXPECT_EQ(HexUpper("PCI"), "504349");
}

TEST(MakeLookupKey, HasTwiceTheIdBytesPlusNineUpperHexCharacters) {
  for (const Text& id : {Text("P"), Text("PCI\\VEN_10DE&DEV_2504"),
                         Text("PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1"), Text("显卡 x"),
                         Text(" PCI\\VEN_8086 ")}) {
    Text key = MakeLookupKey(id);
    // E.g. "P" gives 2 + 9 = 11 characters; the multibyte text counts its bytes, not its
    // characters.
    EXPECT_EQ(key.size(), 2 * id.size() + 9) << id;
    EXPECT_TRUE(OnlyUpperHex(key)) << key;
    EXPECT_EQ(UnmaskKey(key), id);
  }
}

TEST(MakeLookupKey, SuffixIsDigestCharacters3To11OfTheKeyText) {
  // substr(2, 9) takes the third to eleventh digest characters; the suffix is the same for every
  // ID.
  Text suffix = UpperAscii(Md5HexBuiltin(kTableKeyText).substr(2, 9));
  Text a = MakeLookupKey("PCI\\VEN_10DE&DEV_2504");
  Text b = MakeLookupKey("x");
  EXPECT_EQ(a.substr(a.size() - 9), suffix);
  EXPECT_EQ(b.substr(b.size() - 9), suffix);
  EXPECT_EQ(MakeLookupKey("PCI\\VEN_10DE"), LookupKeyWithDigest("PCI\\VEN_10DE", Md5HexBuiltin(kTableKeyText)));
}

TEST(MakeLookupKey, LetterCaseAndBlanksChangeTheKey) {
  Text key = MakeLookupKey("PCI\\VEN_10DE&DEV_2504");
  // The key is built from the bytes as given, with no case folding or trimming.
  EXPECT_NE(MakeLookupKey("pci\\ven_10de&dev_2504"), key);
  EXPECT_NE(MakeLookupKey("PCI\\VEN_10DE&DEV_2504 "), key);
  EXPECT_NE(MakeLookupKey(" PCI\\VEN_10DE&DEV_2504"), key);
  EXPECT_EQ(MakeLookupKey("PCI\\VEN_10DE&DEV_2504"), key);
}

TEST(MakeLookupKey, BlankIdGivesEmptyKey) {
  EXPECT_EQ(MakeLookupKey(""), "");
  // Any ID that RemoveAllBlanks empties gives "".
  EXPECT_EQ(MakeLookupKey("   "), "");
  EXPECT_EQ(MakeLookupKey("\xA1\xA1 "), "");
}

// Section and key names match ignoring case; only the first "=" splits a line, so K2 keeps its
// equals signs; blanks around keys and values and the double quotes around a value are dropped; a
// missing section, a missing key or an empty key gives "", and an LF-only last section without a
// final newline is still read.
TEST(IniValueInText, ReadsAsTheSystemIniReaderDoes) {
  const Text file =
      "[amd]\r\n"
      "K1=AMD Radeon Graphics\r\n"
      "K2==starts with equals=\r\n"
      "[NET]\r\n"
      "K1=Realtek PCIe GbE Family Controller\r\n"
      "  K3  =  padded  \r\n"
      "K4=\"quoted\"\r\n"
      "K5=\r\n"
      "[Others]\n"
      "K1=last section, LF only";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"AMD", "K1", "AMD Radeon Graphics"},
      {"amd", "k1", "AMD Radeon Graphics"},
      {"amd", "K2", "=starts with equals="},
      {"Net", "K1", "Realtek PCIe GbE Family Controller"},
      {"NET", "K3", "padded"},
      {"NET", "K4", "quoted"},
      {"NET", "K5", ""},
      {"NET", "K2", ""},
      {"Others", "K1", "last section, LF only"},
      {"Intel", "K1", ""},
      {"amd", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IniValueInText(file, c.section, c.key), c.value) << c.section << " " << c.key;
}
