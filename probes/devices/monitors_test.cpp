/*
 * Feeds recorded monitor sections to ReadMonitors and checks each field with its fallbacks, then
 * checks the order of sources in MonitorMakerName and which outputs ConnectionWords calls built-in
 * or external.
 */
#include "probes/devices/monitors.h"

#include <gtest/gtest.h>

namespace {

// Two rows as the tool prints them: a laptop panel and a monitor.
const char kTwoMonitors[] =
    "Tarnbiosinfo:\r\n"
    "    Monitor:\r\n"
    "        - Device:\r\n"
    "            Hardware ID: 'MONITOR\\BOE0A1C'\r\n"
    "            Manufacturer ID: 'BOE'\r\n"
    "            Manufacturer: 'BOE'\r\n"
    "            Product Code: 'BOE0A1C'\r\n"
    "            Data Strings: [ 'BOE CQ', 'NV140FHM-N62' ]\r\n"
    "            Part Number: 'NV140FHM-N62'\r\n"
    "            Diagonal: '14.0 inches'\r\n"
    "            Resolution: '1920x1080'\r\n"
    "            Year: 2021\r\n"
    "            Output Technology: 'Internal'\r\n"
    "            EDID: '00FFFFFFFFFFFF00'\r\n"
    "        - Device:\r\n"
    "            Hardware ID: 'MONITOR\\DELA1B2'\r\n"
    "            Manufacturer ID: 'DEL'\r\n"
    "            Manufacturer: 'Dell Inc.'\r\n"
    "            Product Code: 'DELA1B2'\r\n"
    "            Name: 'DELL U2720Q'\r\n"
    "            Diagonal: '27.0 inches'\r\n"
    "            Resolution: '3840x2160'\r\n"
    "            Year: 2020\r\n"
    "            Output Technology: 'DisplayPort'\r\n"
    "            EDID: '00FFFFFFFFFFFF00'\r\n";

// The first row has no Name line, so its model is the part number; its diagonal loses its unit and
// gains the size suffix, and "Internal" maps to built-in while "DisplayPort" maps to external.
TEST(ReadMonitors, PanelAndMonitor) {
  std::vector<MonitorInfo> monitors;
  ReadMonitors(kTwoMonitors, monitors);
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[0].maker, "京东方");
  EXPECT_EQ(monitors[0].model, "NV140FHM-N62");
  EXPECT_EQ(monitors[0].size, "14.0英寸");
  EXPECT_EQ(monitors[0].resolution, "1920x1080");
  EXPECT_EQ(monitors[0].connection, "内置");
  EXPECT_EQ(monitors[0].year, "2021年");
  EXPECT_EQ(monitors[1].maker, "戴尔");
  EXPECT_EQ(monitors[1].model, "DELL U2720Q");
  EXPECT_EQ(monitors[1].connection, "外接");
}

// Both inputs are one row with only a manufacturer ID and a product code; with no Diagonal or
// Output Technology line, size and connection stay empty.
TEST(ReadMonitors, ModelFallsBackToCutPartNumberThenProductCode) {
  const Text head = "    Monitor:\r\n        - Device:\r\n            Manufacturer ID: 'AUO'\r\n"
                    "            Product Code: 'AUO38ED'\r\n";
  std::vector<MonitorInfo> monitors;
  ReadMonitors(head + "            Part Number: 'B156HTF'\r\n            Part Number Cut: true\r\n", monitors);
  ASSERT_EQ(monitors.size(), 1u);
  // The cut flag appends an ellipsis to the part number.
  EXPECT_EQ(monitors[0].model, "B156HTF…");
  EXPECT_EQ(monitors[0].size, "");
  EXPECT_EQ(monitors[0].connection, "");
  // ReadMonitors clears the list first, so this second call still yields one record; without a
  // part number the product code becomes the model.
  ReadMonitors(head, monitors);
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].model, "AUO38ED");
  EXPECT_EQ(monitors[0].year, "");
  // A monitor without an EDID says nothing worth a line.
  ReadMonitors("    Monitor:\r\n        - Device:\r\n            Hardware ID: 'MONITOR\\Default_Monitor'\r\n"
               "            EDID: ''\r\n",
               monitors);
  // The row has a Hardware ID but no Manufacturer ID, which is the line ReadMonitors skips on.
  EXPECT_TRUE(monitors.empty());
  ReadMonitors("", monitors);
  EXPECT_TRUE(monitors.empty());
}

// An ID found in the monitor maker map wins even when the pnp name names another company; an
// unmapped ID falls to the pnp name, which comes back unchanged when MakerNameChinese has nothing
// for it; no pnp name leaves the ID, and a blank ID gives "".
TEST(MonitorMakerName, ByIdThenPnpNameThenId) {
  struct Case {
    Text id, pnp, maker;
  } cases[] = {
      {"BOE", "BOE", "京东方"},
      // pnp.ids gives these IDs to other companies; on screens they are
      // the panel makers'.
      {"CSO", "California Institute of Technology", "华星光电"},
      {"SEC", "Seiko Epson Corporation", "三星"},
      {"GSM", "LG Electronics", "乐金"},
      {"VSC", "ViewSonic Corporation", "ViewSonic Corporation"},
      {"ZZZ", "", "ZZZ"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorMakerName(c.id, c.pnp), c.maker) << c.id;
}

// "Other" and the empty text both give "", matching the first check in ConnectionWords; only the
// listed embedded and internal outputs count as built-in.
TEST(ConnectionWords, BuiltInOutputs) {
  struct Case {
    Text output, words;
  } cases[] = {{"Internal", "内置"},     {"DisplayPort Embedded", "内置"}, {"UDI Embedded", "内置"},
               {"LVDS", "内置"},         {"HDMI", "外接"},                 {"DisplayPort", "外接"},
               {"HD15", "外接"},         {"Miracast", "外接"},             {"Other", ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(ConnectionWords(c.output), c.words) << c.output;
}

}  // namespace
