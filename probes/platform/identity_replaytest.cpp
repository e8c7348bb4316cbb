/*
 * Replays captured tool output and registry values through the identity functions. It covers
 * ReadSmbiosOutput's cleaning, the blank fields that come from the tool's NULL, and the two-path
 * registry fallback for model and maker.
 */
#include "probes/platform/identity.h"
#include "probes/platform/memory.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"
#include "probes/platform/testdata/replay_fixture.h"

namespace {

// The registry paths identity.cpp reads; the first of each pair is tried first.
const char kModel1[] = "SYSTEM\\CurrentControlSet\\Control\\SystemInformation\\SystemProductName";
const char kModel2[] = "HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemProductName";
const char kMaker1[] = "SYSTEM\\CurrentControlSet\\Control\\SystemInformation\\SystemManufacturer";
const char kMaker2[] = "HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemManufacturer";

TEST(ReadSmbiosOutput, UndoesQuotesThenDeletesRunsOfFourteenBlanks) {
  fixtures::ToolMachine machine;
  const Text b7(7, ' '), b13(13, ' '), b20(20, ' '), b28(28, ' ');
  machine.Tool("smbios", fixtures::Lines({
                             "    SMBIOS:",
                             "            Version: 'a" + b28 + "b'",
                             "            Version: 'a" + b20 + "b'",
                             "            Version: 'a" + b13 + "b'",
                             // Quotes go first, so these blanks join into one run of 14.
                             "            Name: '" + b7 + "'" + b7 + "b",
                             // A doubled quote is an apostrophe of the value: it
                             // stays, and keeps the blanks around it apart.
                             "            Name: 'a" + b7 + "''" + b7 + "b'",
                             "                Child: 'It''s'",
                         }));
  // Runs of 14 blanks are deleted left to right without rejoining what remains. 28 blanks leave
  // "ab", 20 leave 6 blanks, and 13 stay. The 16-blank indent of the Child line keeps 2, while the
  // 12-blank indents survive.
  EXPECT_EQ(ReadSmbiosOutput(machine.facts),
            fixtures::Lines({
                "    SMBIOS:",
                "            Version: ab",
                "            Version: a" + Text(6, ' ') + "b",
                "            Version: a" + b13 + "b",
                "            Name: b",
                "            Name: a" + b7 + "'" + b7 + "b",
                "  Child: It's",
            }));
}

TEST(ReadSmbiosOutput, RealOutputGivesTheNamesAsPrinted) {
  fixtures::ToolMachine machine;
  machine.Tool("smbios", fixtures::Fixture("wine-smbios.txt"));
  Text smbios = ReadSmbiosOutput(machine.facts);
  EXPECT_EQ(smbios.find('\''), Text::npos);
  // Wine's stub tables have no strings, which the tool prints as NULL: each
  // field is blank, so that the registry and the fallback words apply.
  EXPECT_EQ(ComputerModel(smbios), "");
  EXPECT_EQ(BoardModel(smbios), "");
  EXPECT_EQ(SystemMaker(smbios), "");
  EXPECT_EQ(SystemSerial(smbios), "");
  EXPECT_EQ(BoardSerial(smbios), "");
  EXPECT_EQ(BiosVersion(smbios), "");
  EXPECT_EQ(BiosDate(smbios), "");
}

// With no smbios tool output the cleaned text is empty, and every field read from it is empty.
TEST(ReadSmbiosOutput, NoOutputGivesEmptyIdentity) {
  fixtures::ToolMachine machine;
  Text smbios = ReadSmbiosOutput(machine.facts);
  EXPECT_EQ(smbios, "");
  EXPECT_EQ(ComputerModel(smbios), "");
  EXPECT_EQ(SystemMaker(smbios), "");
}

TEST(RegistryFallbacks, FirstValueUnlessBlankThenSecondAsRead) {
  struct Case {
    const char* first;   // nullptr: value missing
    const char* second;
    Text expected;
  } cases[] = {
      {"ThinkPad X1 ", "20XW", "ThinkPad X1 "},
      {nullptr, " 20XW ", " 20XW "},
      {"   ", "20XW", "20XW"},
      {"\xA1\xA1", "", ""},
      {nullptr, nullptr, ""},
  };
  // A value counts as blank when TrimBlanks leaves nothing, so "   " and the two-byte pair fall
  // through to the second path. A kept value comes back untrimmed.
  for (const Case& c : cases) {
    // A fresh machine per case, so no registry value from an earlier case is read.
    fixtures::ToolMachine machine;
    if (c.first) {
      machine.RegistryText(kModel1, c.first);
      machine.RegistryText(kMaker1, Text("M-") + c.first);
    }
    if (c.second) {
      machine.RegistryText(kModel2, c.second);
      machine.RegistryText(kMaker2, c.second);
    }
    EXPECT_EQ(ComputerModelFromRegistry(machine.facts), c.expected);
    // The maker's first value always carries "M-", so it is never blank and wins whenever it
    // exists: "   " gives "M-   ".
    Text makerExpected = c.first ? Text("M-") + c.first : c.expected;
    EXPECT_EQ(SystemMakerFromRegistry(machine.facts), makerExpected);
  }
}

}  // namespace
