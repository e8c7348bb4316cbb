/*
 * Checks the health section's printed YAML built from hand-made reads, and the bus-to-route and
 * failed-query mappings. The first test feeds three drives out of order: one with a recorded ATA
 * drive's SMART bytes, one USB drive, and one all-zero NVMe log. It then looks for exact indented
 * lines ending in CRLF. The second test runs a table of error, route and Windows-version cases.
 */
#include "tool/health_sections.h"

#include <gtest/gtest.h>

#include "base/health_output_keys.h"
#include "tool/testdata/smart_drives.h"

namespace {

using namespace tool_keys;

// Formats only the health section, with no report header, so the searches below see only its rows.
Text Printed(const std::vector<DiskHealthRead>& disks) {
  YamlWriter writer;
  AddHealthSection(writer.root, disks);
  return FormatYamlDocument(writer);
}

TEST(HealthSection, PrintsDecodedFieldsAndTheBytes) {
  std::vector<smart_drives::Drive> drives = smart_drives::ReadDrives();
  const smart_drives::Drive* drive = smart_drives::FindDrive(drives, "ata-toshiba-mk2555gsx");
  ASSERT_NE(drive, nullptr);
  DiskHealthRead ata;
  ata.number = 3;
  ata.bus = "SATA";
  ata.state = kHealthRead;
  ata.smartData = drive->smartData;
  ata.smartThresholds = drive->smartThresholds;
  DiskHealthRead usb;
  usb.number = 1;
  usb.bus = "USB";
  usb.state = kHealthUsb;
  DiskHealthRead blank;  // an all-zero log: nothing the drive said
  blank.number = 0;
  blank.bus = "NVMe";
  blank.state = kHealthRead;
  blank.nvmeLog = Text(512, '\0');
  // The reads are passed in the order 3, 1, 0, so the position checks prove the section sorts by
  // drive number.
  const Text out = Printed({ata, usb, blank});
  // In drive-number order.
  const size_t first = out.find("PhysicalDrive0"), second = out.find("PhysicalDrive1"),
               third = out.find("PhysicalDrive3");
  ASSERT_NE(third, Text::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // The doubled backslashes are C++ escapes; the printed path is the quoted \\.\PhysicalDrive0.
  EXPECT_NE(out.find("        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive0'\r\n"), Text::npos);
  // Searching from the PhysicalDrive3 row, which is printed last, ties the expected lines to the
  // recorded ATA drive.
  const Text toshiba = out.substr(third);
  // The expected values come from the recorded drive's SMART data. With no failing attributes, the
  // list prints as "[  ]".
  for (const char* line : {"            State: 'Read'\r\n", "            Power On Hours: 10287\r\n",
                           "            Power Cycles: 3372\r\n", "            Temperature: 42\r\n",
                           "            Reallocated Sectors: 328\r\n", "            Pending Sectors: 1719\r\n",
                           "            Offline Uncorrectable: 255\r\n", "            Failing Attributes: [  ]\r\n"})
    EXPECT_NE(toshiba.find(line), Text::npos) << line;
  EXPECT_NE(toshiba.find("            SMART Data: '1000"), Text::npos);
  // With no statistics pages, bytes written and life left stay unknown, so their lines are left
  // out.
  EXPECT_EQ(toshiba.find("Bytes Written"), Text::npos);  // no Device Statistics
  EXPECT_EQ(toshiba.find("Life Left"), Text::npos);
  EXPECT_NE(out.find("            State: 'USB'\r\n"), Text::npos);
  // This is the all-zero NVMe log: its state was "Read", but it prints as "No SMART".
  EXPECT_NE(out.find("            State: 'No SMART'\r\n"), Text::npos);
}

TEST(HealthSection, RouteAndFailedQuery) {
  EXPECT_EQ(HealthRouteForBus("NVMe"), kRouteNvme);
  EXPECT_EQ(HealthRouteForBus("SATA"), kRouteAta);
  EXPECT_EQ(HealthRouteForBus("USB"), kRouteUsb);
  EXPECT_EQ(HealthRouteForBus("RAID"), kRouteRaid);
  EXPECT_EQ(HealthRouteForBus("SD"), kRouteNone);
  struct Case {
    uint32_t error;
    HealthRoute route;
    unsigned windows;
    const char* state;
  } cases[] = {
      {1, kRouteNvme, 10, kHealthRaid},              // ERROR_INVALID_FUNCTION: a RAID / RST driver
      {1, kRouteAta, 6, kHealthRaid},
      {87, kRouteNvme, 6, kHealthNoProtocolQuery},   // Windows 7 / 8.1
      {50, kRouteNvme, 10, kHealthNoSmart},
      {5, kRouteAta, 10, kHealthFailed},             // access denied
  };
  // The error code is streamed into the failure message, so a failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(FailedQueryState(c.error, c.route, c.windows), c.state) << c.error;
}

}  // namespace
