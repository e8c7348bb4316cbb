/*
 * Tests three text helpers for firmware table fields against literal texts. IsAbsentField decides,
 * from a text and its field kind, whether the field holds nothing real. CleanFieldText tidies
 * blanks and control characters, and WithoutToolNull blanks only the tool's own marker for a
 * missing string. The expected values are the contract that any change to these helpers must keep.
 */
#include "probes/platform/firmware_fields.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the raw field text, the kind of field it came from, and whether
// IsAbsentField must report it absent.
struct Case {
  const char* text;
  FieldKind kind;
  bool absent;
};

// Texts seen in real machines' SMBIOS tables.
TEST(IsAbsentField, RealFieldTexts) {
  // Placeholders and real values of the same shape sit side by side, so a rule that is too broad
  // breaks a "false" row. For example, a four-character memory maker code stays while "ABCD" and
  // "0000" are absent.
  const Case cases[] = {
      // Nothing there.
      {"", FieldKind::kAny, true},
      {"NULL", FieldKind::kAny, true},
      {"   ", FieldKind::kMemoryMaker, true},
      {"\t\x01 ", FieldKind::kMemoryPart, true},
      {" .      ..     .. ", FieldKind::kMemoryPart, true},
      {"<BAD INDEX>", FieldKind::kMemoryMaker, true},
      // Templates of every field, case and blanks aside.
      {"To Be Filled By O.E.M.", FieldKind::kMaker, true},
      {"  default   STRING ", FieldKind::kProduct, true},
      {"Undefined         ", FieldKind::kMemoryMaker, true},
      {"[Empty]", FieldKind::kMemoryPart, true},
      {"Unknown", FieldKind::kMemoryMaker, true},
      {"N/A                           ", FieldKind::kMemoryMaker, true},
      {"Default string be filled by O.E.M", FieldKind::kMaker, true},
      {"System manufacturer", FieldKind::kMaker, true},
      {"Type2 - Board Vendor Name1", FieldKind::kMaker, true},
      {"System Product Name", FieldKind::kProduct, true},
      {"System Serial Number", FieldKind::kSerial, true},
      {"0123456789ABCDEF", FieldKind::kSerial, true},
      {"00000000", FieldKind::kSerial, true},
      // Memory makers.
      {"ABCD", FieldKind::kMemoryMaker, true},
      {"Manufacturer0", FieldKind::kMemoryMaker, true},
      {"Manufacturer01", FieldKind::kMemoryMaker, true},
      {"A1_Manufacturer3", FieldKind::kMemoryMaker, true},
      {"Dimm2_Manufacturer", FieldKind::kMemoryMaker, true},
      {"ChannelA_Dimm0_Manufacturer", FieldKind::kMemoryMaker, true},
      {"Mfg 1", FieldKind::kMemoryMaker, true},
      {"A1_AssetTagNum0", FieldKind::kMemoryMaker, true},
      {"0000", FieldKind::kMemoryMaker, true},
      {"FFFFFFFFFFFF    ", FieldKind::kMemoryMaker, true},
      {"JEDEC ID:00 00", FieldKind::kMemoryMaker, true},
      {"12", FieldKind::kMemoryMaker, true},
      {"K", FieldKind::kMemoryMaker, true},
      // Memory part numbers.
      {"PartNum0", FieldKind::kMemoryPart, true},
      {"ModulePartNumber02", FieldKind::kMemoryPart, true},
      {"Array1_PartNumber3", FieldKind::kMemoryPart, true},
      {"SODIMM001", FieldKind::kMemoryPart, true},
      {"123456789012345678", FieldKind::kMemoryPart, true},
      {"NOT AVAILABLE", FieldKind::kMemoryPart, true},
      {"0000000000000000", FieldKind::kMemoryPart, true},
      {"XXXXXXXX", FieldKind::kMemoryPart, true},
      // Real names survive, the risky ones too.
      {"Samsung", FieldKind::kMemoryMaker, false},
      {"Hynix/Hyundai", FieldKind::kMemoryMaker, false},
      {"Wilk Elektronik S.A.", FieldKind::kMemoryMaker, false},
      {"Samsung-00CE    ", FieldKind::kMemoryMaker, false},
      {"029E", FieldKind::kMemoryMaker, false},
      {"80AD000080AD", FieldKind::kMemoryMaker, false},
      {"KHX3200C16D4/16GX", FieldKind::kMemoryPart, false},
      {"M4 70T5663QZ3-CF7 ", FieldKind::kMemoryPart, false},
      {"9965684-012.A00G    ", FieldKind::kMemoryPart, false},
      {"HP Notebook", FieldKind::kProduct, false},
      {"HP 250 G7 Notebook PC", FieldKind::kProduct, false},
      {"System76", FieldKind::kMaker, false},
      {"P5KPL-AM IN/ROEM/SI", FieldKind::kProduct, false},
      {"H61M-S2PV REV 2.2", FieldKind::kProduct, false},
      {"20L50000MC", FieldKind::kProduct, false},
      {"20L50000MC", FieldKind::kSerial, false},
      {"PF3XK2LM", FieldKind::kSerial, false},
      {"\xC1\xAA\xCF\xEB", FieldKind::kMaker, false},  // a Chinese name (GBK)
  };
  // The message wraps the text in quotes, so the leading and trailing blanks of a failing row are
  // visible.
  for (const Case& c : cases) EXPECT_EQ(IsAbsentField(c.text, c.kind), c.absent) << '"' << c.text << '"';
}

// Both ends are trimmed, and each run of blanks, tabs or control characters becomes one blank. In
// the first case the three inner blanks and the trailing blank and tab go.
TEST(CleanFieldText, ControlCharactersAndBlankRunsBecomeOneBlank) {
  EXPECT_EQ(CleanFieldText("  MT62F2G32D4DS-026   WT \t"), "MT62F2G32D4DS-026 WT");
  // The literal is split after "\x02" because a hex escape takes every hex digit that follows.
  // Written as "\x02B", it would be one character, and "A B" could not result.
  EXPECT_EQ(CleanFieldText("A\x01\x02" "B"), "A B");
  // The two-byte pair at either end is dropped like a blank, leaving the bare name.
  EXPECT_EQ(CleanFieldText("\xA1\xA1Samsung\xA1\xA1"), "Samsung");
  EXPECT_EQ(CleanFieldText(""), "");
}

// Only the exact four capitals are blanked. A leading blank, other letter case or a template text
// passes through unchanged.
TEST(WithoutToolNull, OnlyTheToolsOwnNullIsBlank) {
  EXPECT_EQ(WithoutToolNull("NULL"), "");
  EXPECT_EQ(WithoutToolNull("To Be Filled By O.E.M."), "To Be Filled By O.E.M.");
  EXPECT_EQ(WithoutToolNull(" NULL"), " NULL");
  EXPECT_EQ(WithoutToolNull("Null PC"), "Null PC");
}

}  // namespace
