#include "probes/platform/memory_makers.h"

#include <gtest/gtest.h>

namespace {

// Maker texts of real modules, with their part numbers, and the maker word
// the module line shows.
TEST(ModuleMakerName, JedecCodesInEverySpelling) {
  struct Case {
    const char* maker;
    const char* part;
    const char* expected;
  } cases[] = {
      {"029E", "CMK16GX4M2B3200C16", "Corsair"},
      {"04CD", "F4-3600C16-8GTZNC", "G.Skill"},
      {"859B            ", "CT8G4SFS8266.C8FE", "Crucial Technology"},
      {"80AD000080AD", "HMA81GS6CJR8N-VK", "SK hynix"},
      {"00AD00B300AD", "HMA82GR7AFR8N-VK", "SK hynix"},
      {"002C00B3002C", "18ASF2G72PDZ-2G6E1", "Micron Technology"},
      {"80CE808980CE", "M393A2K40BB1-CRC", "Samsung"},
      {"029E0000802C", "CMSX16GX4M2A2666C18", "Corsair"},
      {"AD00000000000000", "HMT351S6CFR8C-PB", "SK hynix"},
      {"7F7F7F0B00000000", "NT2GC64B88G0NS-CG", "Nanya Technology"},
      {"C100000000000000", "", "Infineon"},
      {"0x80AD", "", "SK hynix"},
      {"0x02FE", "", "Elpida Memory"},
      {"JEDEC ID:80 2C", "8JTF25664AZ-1G4M1", "Micron Technology"},
      {"9801", "KHX2666C15D4/4G", "Kingston"},      // byte-swapped 01 98
      {"0443", "RMSA3260MB78HAF-2666", "Ramaxel Technology"},
      {"075D", "", "Wilk Elektronik"},
      {"89F700000000", "", "Netac"},
      // Crucial modules may carry Micron's code: one family.
      {"802C", "CT4G4DFS8213.C8FBD1", "Micron Technology"},
      // Codes of companies that make no memory: the part number's maker.
      {"0420", "F3-1600C9-4GAB", "G.Skill"},       // Legend Silicon
      {"0215", "CMSA8GX3M1A1333C9", "Corsair"},    // Symagery
      // A memory maker that the prefix contradicts: the prefix wins.
      {"80CE", "CMK16GX4M2B3200C16", "Corsair"},
      // Codes that name nothing, without a prefix: no maker word.
      {"1315", "", ""},                            // bank 20 does not exist
      {"80CF", "", ""},                            // identity with even parity
      {"0000", "", ""},
      {"FFFFFFFFFFFF", "", ""},
      {"1315", "BLS4G3D1609DS1S00.", "Crucial Technology"},
      // Names are kept as written, even where the prefix says otherwise.
      {"Samsung", "M471A1K43DB1-CWE", "Samsung"},
      {"Kinston", "", "Kinston"},
      {"G-Skill", "F3-12800CL9-4GBXL", "G-Skill"},
      {"Samsung-00CE    ", "", "Samsung-00CE"},
      // Templates: the part number's maker, or nothing.
      {"Undefined", "KHX3200C16D4/16GX", "Kingston"},
      {"Manufacturer0", "PartNum0", ""},
      {"ABCD", "123456789012345678", ""},
      {"NULL", "MT62F1G32D4DR-031 WT", "Micron Technology"},
  };
  for (const auto& c : cases) EXPECT_EQ(ModuleMakerName(c.maker, c.part, ""), c.expected) << c.maker << " " << c.part;
}

TEST(ModuleMakerName, ModuleManufacturerIdWhenTheMakerTextNamesNothing) {
  EXPECT_EQ(ModuleMakerName("Unknown", "", "Bank 1, Hex 0xCE (Samsung)"), "Samsung");
  EXPECT_EQ(ModuleMakerName("ABCD", "", "Bank 2, Hex 0x98"), "Kingston");
  // The SPD's own bytes come before the part number's prefix.
  EXPECT_EQ(ModuleMakerName("0420", "F3-1600C9-4GAB", "Bank 5, Hex 0xCD (G Skill Intl)"), "G.Skill");
  // Not in the memory maker list: the tool's name for it.
  EXPECT_EQ(ModuleMakerName("NULL", "", "Bank 1, Hex 0x98 (Kioxia Corporation)"), "Kioxia Corporation");
  EXPECT_EQ(ModuleMakerName("NULL", "", "Unknown"), "");
  EXPECT_EQ(ModuleMakerName("NULL", "HMA851S6CJR6N-VK", "Unknown"), "SK hynix");
  // A maker text that names its maker wins over the ID.
  EXPECT_EQ(ModuleMakerName("Kingston", "", "Bank 1, Hex 0xCE"), "Kingston");
}

TEST(DecodeHexPartNumber, HexSpelledPartNumbers) {
  struct Case {
    const char* part;
    const char* expected;
  } cases[] = {
      {"0x48594D503131325336344352362D53362020", "HYMP112S64CR6-S6"},
      {"0x434D5341384758334D3141313333334339", "CMSA8GX3M1A1333C9"},
      {"4D3420373054353636334548332D43463720", "M4 70T5663EH3-CF7"},
      {"0x000000000000000000000000000000000000", ""},
      // Real part numbers that only look like hex stay.
      {"123456789012345678", "123456789012345678"},
      {"9965684-012.A00G", "9965684-012.A00G"},
      {"80000000", "80000000"},
      {"M471A1K43DB1-CWE", "M471A1K43DB1-CWE"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHexPartNumber(c.part), c.expected) << c.part;
}

TEST(MemoryMakerByPartPrefix, LongestPrefixWins) {
  ASSERT_NE(MemoryMakerByPartPrefix("kd4AGU880-32A160U"), nullptr);
  EXPECT_EQ(MemoryMakerByPartPrefix("kd4AGU880-32A160U")->name, "KingBank");
  EXPECT_EQ(MemoryMakerByPartPrefix("BLS8G4D240FSB.16FBD")->name, "Crucial Technology");
  EXPECT_EQ(MemoryMakerByPartPrefix("HMA851S6CJR6N-VK")->name, "SK hynix");
  EXPECT_EQ(MemoryMakerByPartPrefix("UBE3D4AA-MGCR"), nullptr);
  EXPECT_EQ(MemoryMakerByPartPrefix(""), nullptr);
}

}  // namespace
