/*
 * Builds small SMBIOS outputs from fixture tables and checks how the model, maker and serial
 * getters pick fields from the system and board blocks. It also checks which names
 * IsUsableMakerName and IsReferenceBoardName accept. Each test sets only the fields its rule
 * reads.
 */
#include "probes/platform/identity.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"

using fixtures::Fields;
using fixtures::Smbios;
using fixtures::SmbiosTable;

namespace {

// SMBIOS output (already cleaned) with a system and a board table.
Text Identity(const Fields& system, const Fields& board) {
  // The BIOS table's vendor is the same text the board cases test for, yet no expected value
  // depends on it.
  return Smbios({SmbiosTable(0, "BIOS Information", {{"Vendor", "LENOVO"}, {"Version", "N2IET92W (1.70 )"}}),
                 SmbiosTable(1, "System Information", system),
                 SmbiosTable(2, "Base Board Information", board)});
}

TEST(ComputerModel, LenovoBoardShowsVersionWithProductInBrackets) {
  struct Case {
    Text boardMaker, systemVersion, systemProduct, expected;
  } cases[] = {
      {"LENOVO", "ThinkPad T490", "20N2CTO1WW", "ThinkPad T490 [20N2CTO1WW]"},
      {"Lenovo", "ThinkPad T490", "20N2CTO1WW", "ThinkPad T490 [20N2CTO1WW]"},
      {"lenovo (beijing)", "IdeaPad 5", "82FE", "IdeaPad 5 [82FE]"},
      // An empty version still gives the brackets: not blank, no fallback.
      {"LENOVO", "", "20N2CTO1WW", " [20N2CTO1WW]"},
      // Only the board maker decides.
      {"Intel Corporation", "ThinkCentre", "10AB", "10AB"},
  };
  // The board maker is matched as a substring ignoring case, so a lower-case maker with words
  // after it qualifies. The result is version + " [" + product + "]", so an empty version still
  // gives the blank and the brackets.
  for (const Case& c : cases) {
    Text smbios = Identity({{"Manufacturer", "LENOVO"}, {"Product Name", c.systemProduct},
                            {"Version", c.systemVersion}, {"Serial Number", "PF1NKFHN"}},
                           {{"Manufacturer", c.boardMaker}, {"Product Name", "20N2CTO1WW"}});
    EXPECT_EQ(ComputerModel(smbios), c.expected) << c.boardMaker;
  }
}

TEST(ComputerModel, ValuesAreKeptAsPrintedAndMissingTablesGiveEmpty) {
  // The board table is empty. The product's blanks come back because fields are read without
  // trimming.
  Text smbios = Identity({{"Manufacturer", "Dell Inc."}, {"Product Name", " OptiPlex 7010  "}}, {});
  EXPECT_EQ(ComputerModel(smbios), " OptiPlex 7010  ");
  EXPECT_EQ(ComputerModel(""), "");
  EXPECT_EQ(BoardModel(""), "");
  EXPECT_EQ(SystemMaker(""), "");
  EXPECT_EQ(SystemSerial(""), "");
  EXPECT_EQ(BoardSerial(""), "");
}

TEST(ComputerModel, TableThatEndsTheOutputIsEmpty) {
  // No "Table:" after the system table: its block is empty.
  Text smbios = fixtures::ToolHeader() + "    SMBIOS:\r\n" +
                SmbiosTable(1, "System Information", {{"Product Name", "X1"}});
  EXPECT_EQ(ComputerModel(smbios), "");
}

TEST(BoardModel, LenovoReferenceBoardShowsSystemVersion) {
  struct Case {
    Text boardMaker, boardProduct, expected;
  } cases[] = {
      {"LENOVO", "MAHOBAY", "ThinkCentre M83 [MAHOBAY]"},
      {"LENOVO", "mahobay", "ThinkCentre M83 [mahobay]"},
      {"Lenovo", "SKYBAY", "ThinkCentre M83 [SKYBAY]"},
      {"LENOVO", "SKYBAY ", "SKYBAY "},  // not a reference name with the blank
      {"LENOVO", "3111", "3111"},
      {"ASUSTeK COMPUTER INC.", "MAHOBAY", "MAHOBAY"},
  };
  // Both conditions are needed: the board maker match and an exact reference name, ignoring case.
  // A trailing blank fails the whole-name compare, and the version placed in front comes from the
  // system table.
  for (const Case& c : cases) {
    Text smbios = Identity({{"Manufacturer", "LENOVO"}, {"Product Name", "10AH"},
                            {"Version", "ThinkCentre M83"}},
                           {{"Manufacturer", c.boardMaker}, {"Product Name", c.boardProduct}});
    EXPECT_EQ(BoardModel(smbios), c.expected) << c.boardMaker << "/" << c.boardProduct;
  }
}

TEST(SystemMaker, PlaceholdersFallBackToTheUnscreenedBoardMaker) {
  struct Case {
    Text systemMaker, boardMaker, expected;
  } cases[] = {
      {"Dell Inc.", "Dell Inc.", "Dell Inc."},
      {"To be filled by O.E.M.", "ASUSTeK COMPUTER INC.", "ASUSTeK COMPUTER INC."},
      {"Default string", "Default string", "Default string"},
      {"System manufacturer", "", "System manufacturer"},
      {" To be filled by O.E.M.", "MSI", " To be filled by O.E.M."},
      {"   ", "Micro-Star International Co., Ltd.", "Micro-Star International Co., Ltd."},
      {"未知", "七彩虹", "七彩虹"},
      {"", "", ""},
  };
  // A system maker wins if it equals no placeholder, even one with a leading blank. Otherwise the
  // unscreened board maker is returned, and the system maker is used only when the board maker is
  // empty. "   " is unusable because RemoveAllBlanks leaves nothing.
  for (const Case& c : cases) {
    Text smbios = Identity({{"Manufacturer", c.systemMaker}}, {{"Manufacturer", c.boardMaker}});
    EXPECT_EQ(SystemMaker(smbios), c.expected) << "[" << c.systemMaker << "]";
  }
}

TEST(SystemMaker, SerialsComeFromTheirOwnTables) {
  Text smbios = Identity({{"Manufacturer", "HP"}, {"Serial Number", "CND1234XYZ"}},
                         {{"Manufacturer", "HP"}, {"Serial Number", "PXXVL0A8JC"}});
  EXPECT_EQ(SystemSerial(smbios), "CND1234XYZ");
  EXPECT_EQ(BoardSerial(smbios), "PXXVL0A8JC");
}

TEST(IsUsableMakerName, EveryPlaceholderInAnyCaseIsRejected) {
  const char* placeholders[] = {
      "Default string", "To be filled by O.E.M.", "System manufacturer", "Base Board Product Name",
      "Unknown", "未知", "OEM", "System Product Name", "empty", "Unidentified System", "O.E.M",
      "Type2Manufacturer", "All Series", "未知厂家", "N/A", "NULL", "By O.E.M", "Unknow", "Notebook",
      "DEFAULT_STRING", "Default string be filled by O.E.M", "ITo be filled by O.E.M.", "Mainboard",
      "SmbiosType1_SystemManufacturer", "Modified by Pellam", "White Brand Product",
      "tQLrvbW1Y5Eu6BG", "Type2 - Board Vendor Name1", "Type2ProjectName", "SYSTEM_MANUFACTURER",
      "Main Board", "System Version"};
  // The count keeps this copy at the 32 entries of kPlaceholderMakerNames.
  EXPECT_EQ(sizeof placeholders / sizeof placeholders[0], 32u);
  for (const char* name : placeholders) {
    EXPECT_FALSE(IsUsableMakerName(name)) << name;
    EXPECT_FALSE(IsUsableMakerName(UpperAscii(name))) << name;
  }
  EXPECT_FALSE(IsUsableMakerName("default STRING"));
  EXPECT_FALSE(IsUsableMakerName("tqlrvbw1y5eu6bg"));
}

TEST(IsUsableMakerName, BlanksAndNearMissesOfPlaceholders) {
  struct Case {
    Text name;
    int expected;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"\xA1\xA1 \xA1\xA1", 0},   // full-width blanks only
      {"\t", 1},                  // a TAB is not a blank
      {" OEM", 1},                // leading blank: not equal to the placeholder
      {"OEM ", 1},
      {"未知 ", 1},
      {"Dell Inc.", 1},
      {"LENOVO", 1},
      {"Notebooks", 1},
  };
  // Expected 1 means usable. A tab survives RemoveAllBlanks and equals no placeholder, so it
  // counts as usable.
  for (const Case& c : cases) EXPECT_EQ(IsUsableMakerName(c.name), c.expected != 0) << "[" << c.name << "]";
}

// Eleven names, matched whole and ignoring case. A trailing blank, an extra or missing character,
// or an empty text fails.
TEST(IsReferenceBoardName, ElevenNamesWholeAndIgnoringCase) {
  const char* names[] = {"MAHOBAY", "SHARKBAY", "Kabini CRB", "Emerald Lake 2", "Bantry CRB",
                         "Tilapia CRB", "Emerald Lake", "INVALID", "BIQY0", "Armorhead CRB",
                         "SKYBAY"};
  for (const char* name : names) {
    EXPECT_TRUE(IsReferenceBoardName(name)) << name;
    EXPECT_TRUE(IsReferenceBoardName(UpperAscii(name))) << name;
  }
  EXPECT_TRUE(IsReferenceBoardName("kabini crb"));
  EXPECT_FALSE(IsReferenceBoardName("SKYBAY "));
  EXPECT_FALSE(IsReferenceBoardName("Emerald Lake 3"));
  EXPECT_FALSE(IsReferenceBoardName("BIQY"));
  EXPECT_FALSE(IsReferenceBoardName(""));
}

}  // namespace
