/*
 * Checks both sides of the tool's output contract: that markers carry each key's indentation, that
 * a value is the rest of its key's line up to CR LF, that UnquoteToolText undoes the writer's
 * quoting line by line, and that quoting then unquoting gives back the original value.
 */
#include "base/tool_output_keys.h"

#include <gtest/gtest.h>

TEST(ToolOutputKeys, MarkersCarryTheIndentation) {
  EXPECT_EQ(KeyMarker(tool_keys::kPciHwid), "            HWID: ");
  EXPECT_EQ(KeyMarker(tool_keys::kPciDriverVersion), "Driver Version: ");
  EXPECT_EQ(RowMarker(tool_keys::kPciDeviceRow), "        - Device:");
  EXPECT_EQ(RowMarker(tool_keys::kSmbiosTableRow), "- Table:");
  EXPECT_EQ(NodeMarker(tool_keys::kSmbiosTableRow), "Table:");
  EXPECT_EQ(IndentedKey(tool_keys::kBatteryNode), "        BAT");
  EXPECT_EQ(CpuKindName(0, "P"), "CPU0-P");
  EXPECT_EQ(CpuKindMarker(1), "        CPU1-");
}

TEST(ToolOutputKeys, ValueIsTheRestOfTheKeysLine) {
  // Lines end in CR LF because LineAfter stops only there; Driver Version has indent 0, so its
  // marker "Driver Version: " matches mid-line.
  const Text block = "        - Device:\r\n            Driver: 'x'\r\n            Driver Version: '1.2'\r\n";
  EXPECT_EQ(ToolValue(block, tool_keys::kPciDriver), "'x'");
  EXPECT_EQ(ToolValue(block, tool_keys::kPciDriverVersion), "'1.2'");
  // No HWID line in the block, so the value comes back empty.
  EXPECT_EQ(ToolValue(block, tool_keys::kPciHwid), "");
  EXPECT_EQ(LineAfter("Key: v", "Key: "), "");  // no line end after it
}

TEST(ToolOutputKeys, UnquoteUndoesTheWritersQuoting) {
  struct Case { Text printed, read; };
  // Each case pairs text as the writer printed it with what the probes should read; a doubled
  // quote inside a quoted run reads as one quote, and bare text passes through unchanged.
  const Case cases[] = {
      {"Name: 'Tom''s Audio'\r\n", "Name: Tom's Audio\r\n"},
      {"Name: ''''\r\n", "Name: '\r\n"},                    // the value is one quote
      {"Name: 'a''''b'\r\n", "Name: a''b\r\n"},
      {"Name: ''\r\n", "Name: \r\n"},
      {"Name: '~'\r\n", "Name: ~\r\n"},                     // the writer's empty text
      {"Size: 1024\r\nSSD: true\r\n", "Size: 1024\r\nSSD: true\r\n"},
      {"List: [ 'a', 'it''s', '' ]\r\n", "List: [ a, it's,  ]\r\n"},
      // A quote left open ends with its line; the next line starts bare.
      {"A: 'open\r\nB: 'x''y'\r\n", "A: open\r\nB: x'y\r\n"},
      {"A: 'open\nB: 'x''y'", "A: open\nB: x'y"},
      // Without doubled quotes, the same as deleting every quote.
      {"Vendor: 'Intel Corporation'\r\n", "Vendor: Intel Corporation\r\n"},
      {"it's", "its"},
      {"'中文'", "中文"},
  };
  // On failure the printed input is streamed, so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(UnquoteToolText(c.printed), c.read) << c.printed;
}

TEST(ToolOutputKeys, QuotingRoundTrips) {
  EXPECT_EQ(QuoteToolText("Tom's"), "'Tom''s'");
  EXPECT_EQ(QuoteToolText(""), "'~'");
  // Values with quotes at the edges, only quotes, or non-ASCII text must survive inside a whole
  // key line, as they appear in real output.
  for (const Text& value : {Text("Tom's Audio"), Text("'"), Text("''"), Text("a'b'c'"), Text("扬声器 (O'Neil)"),
                            Text("plain"), Text(" ' ")})
    EXPECT_EQ(UnquoteToolText("    Name: " + QuoteToolText(value) + "\r\n"), "    Name: " + value + "\r\n") << value;
}
