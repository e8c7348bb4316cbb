/*
 * Tests the platform-independent monitor helpers with handmade inputs: a pnp.ids excerpt, display
 * interface paths, output technology values and a minimal EDID. The last test checks that
 * DistinctMonitors merges two rows with equal EDID. It also checks that the printed section puts
 * values under the key markers the probes read.
 */
#include "tool/monitor_section.h"

#include <gtest/gtest.h>

#include "base/tool_output_keys.h"
#include "tool/edid_decoder.h"

namespace {

TEST(PnpIdName, WholeIdAtLineStart) {
  // The list has a comment line, a CR LF line for BOE, and a four-letter "DELL" line after "DEL".
  const Text list = "# Version: 0.394-1\nAAA\tAvolites Ltd\nBOE\tBOE\r\nDEL\tDell Inc.\nDELL\tx\n";
  EXPECT_EQ(PnpIdName(list, "DEL"), "Dell Inc.");
  EXPECT_EQ(PnpIdName(list, "BOE"), "BOE");
  EXPECT_EQ(PnpIdName(list, "AAB"), "");
  // A two-letter ID is refused before any line is read.
  EXPECT_EQ(PnpIdName(list, "DE"), "");
  EXPECT_EQ(PnpIdName("", "DEL"), "");
}

TEST(InstanceIdOfInterfacePath, DisplayConfigPathToInstanceId) {
  EXPECT_EQ(InstanceIdOfInterfacePath(
                "\\\\?\\DISPLAY#BOE0A1C#4&2b9c0ef2&0&UID8388688#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}"),
            "DISPLAY\\BOE0A1C\\4&2b9c0ef2&0&UID8388688");
  EXPECT_EQ(InstanceIdOfInterfacePath("DISPLAY#BOE0A1C#{e6f07b5f}"), "");
  EXPECT_EQ(InstanceIdOfInterfacePath("\\\\?\\#{e6f07b5f}"), "");
  EXPECT_EQ(InstanceIdOfInterfacePath(""), "");
}

TEST(OutputTechnologyName, WindowsValues) {
  EXPECT_EQ(OutputTechnologyName(5), "HDMI");
  EXPECT_EQ(OutputTechnologyName(11), "DisplayPort Embedded");
  EXPECT_EQ(OutputTechnologyName(static_cast<long>(0x80000000ul)), "Internal");
  EXPECT_EQ(OutputTechnologyName(-1), "Other");
  EXPECT_EQ(OutputTechnologyName(7), "Other");
}

TEST(AddMonitorSection, SameEdidTwiceOnceAndKeysTheProbeReads) {
  // A 128-byte EDID that is all zero except the header, the maker ID in bytes 8 and 9, and byte
  // 17. Byte 17 counts years from 1990, so 30 gives the expected 2020.
  std::vector<unsigned char> edid(128, 0);
  const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(header, header + 8, edid.begin());
  edid[8] = 0x10;  // "DEL"
  edid[9] = 0xAC;
  edid[17] = 30;
  // The third monitor has no EDID, so it is never merged and stays a row of its own.
  std::vector<MonitorFacts> monitors = {{"MONITOR\\DEL0000", edid, ""},
                                        {"MONITOR\\DEL0000", edid, "DisplayPort"},
                                        {"MONITOR\\Default_Monitor", {}, ""}};
  std::vector<MonitorFacts> distinct = DistinctMonitors(monitors);
  ASSERT_EQ(distinct.size(), 2u);
  // The first row had no output technology, so it takes the word of its duplicate.
  EXPECT_EQ(distinct[0].outputTechnology, "DisplayPort");
  YamlWriter writer;
  AddMonitorSection(writer.root, distinct, [](const Text& id) { return id == "DEL" ? Text("Dell Inc.") : Text(); });
  const Text out = FormatYamlDocument(writer);
  using namespace tool_keys;
  EXPECT_NE(out.find(KeyMarker(kMonitorManufacturerId) + "'DEL'"), Text::npos) << out;
  EXPECT_NE(out.find(KeyMarker(kMonitorManufacturer) + "'Dell Inc.'"), Text::npos) << out;
  EXPECT_NE(out.find(KeyMarker(kMonitorProductCode) + "'DEL0000'"), Text::npos) << out;
  EXPECT_NE(out.find(KeyMarker(kMonitorYear) + "2020"), Text::npos) << out;
  EXPECT_NE(out.find(KeyMarker(kMonitorOutputTechnology) + "'DisplayPort'"), Text::npos) << out;
  EXPECT_NE(out.find("EDID: '" + EdidHexText(edid) + "'"), Text::npos) << out;
  // The image size bytes are zero, so no diagonal is printed.
  EXPECT_EQ(out.find(KeyMarker(kMonitorDiagonal)), Text::npos) << out;
}

}  // namespace
