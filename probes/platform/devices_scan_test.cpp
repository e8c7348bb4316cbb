#include "probes/platform/devices_scan.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"

using fixtures::Lines;

namespace {

// A device tree (quotes deleted) with a fingerprint reader, an NPU and a
// camera at different depths.
const Text kTree = Lines({
    "    Device Tree:",
    "        - Device:",
    "            HWID: ROOT\\ACPI_HAL\\0000",
    "            Name: ACPI x64-based PC",
    "            HWID List: [ ROOT\\ACPI_HAL\\0000 ]",
    "            Devices:",
    "                - Device:",
    "                    HWID: PCI\\VEN_8086&DEV_7D1D&SUBSYS_0B5B1028&REV_04",
    "                    Name: Intel(R) AI Boost",
    "                - Device:",
    "                    HWID: usb\\vid_06cb&pid_00fc&rev_0000",
    "                    Name: Synaptics UWP WBDI",
    "                - Device:",
    "                    HWID: USB\\VID_06CB&PID_00FC&REV_0000&MI_01",
    "                    Name: Synaptics FW Interface",
    "                - Device:",
    "                    HWID: USB\\VID_5986&PID_1177&MI_02",
    "                    Name: Integrated IR Camera",
});

TEST(CountHardwareIdMatches, ContainmentIgnoringCaseCountsEveryPair) {
  struct Case {
    Text list;
    int expected;
  } cases[] = {
      {"PCI\\VEN_8086&DEV_7D1D", 1},
      {"pci\\ven_8086&dev_7d1d", 1},
      {"USB\\VID_06CB&PID_00FC", 2},  // both interfaces of the device
      {"USB\\VID_06CB&PID_00FC\r\nPCI\\VEN_8086&DEV_7D1D", 3},
      {"USB\\VID_06CB&PID_00FC\r\nUSB\\VID_06CB", 4},  // lines that overlap both count
      {"USB\\VID_5986&PID_1177\r\n", 1},              // trailing line end
      {"PCI\\VEN_8086&DEV_AD1D", 0},
      {"USB\\VID_06CB&PID_00FC&REV_0000&MI_01&EXTRA", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountHardwareIdMatches(c.list, kTree), c.expected) << c.list;
}

TEST(CountHardwareIdMatches, SameDeviceListedTwiceCountsTwice) {
  Text tree = kTree + Lines({"        - Device:", "            HWID: PCI\\VEN_8086&DEV_7D1D&SUBSYS_0B5B1028&REV_04"});
  EXPECT_EQ(CountHardwareIdMatches("PCI\\VEN_8086&DEV_7D1D", tree), 2);
}

TEST(CountHardwareIdMatches, EmptyLineInTheListMatchesNothing) {
  EXPECT_EQ(CountHardwareIdMatches("PCI\\VEN_8086&DEV_7D1D\r\n\r\nUSB\\VID_1234", kTree), 1);
}

TEST(CountHardwareIdMatches, TreeWithoutHardwareIdsGivesZero) {
  EXPECT_EQ(CountHardwareIdMatches("PCI\\VEN_8086&DEV_7D1D", ""), 0);
  EXPECT_EQ(CountHardwareIdMatches("PCI\\VEN_8086", ReplaceText(fixtures::Fixture("wine-device.txt"), "'", "")), 0);
  EXPECT_EQ(CountHardwareIdMatches("ROOT", Lines({"    Name: ROOT\\ACPI_HAL"})), 0);
  // The last ID needs its line end.
  EXPECT_EQ(CountHardwareIdMatches("PCI\\VEN_8086", "            HWID: PCI\\VEN_8086&DEV_7D1D"), 0);
}

TEST(RemoveDuplicateTexts, KeepsFirstOccurrencesByteForByte) {
  TextList list = {"Speakers (Realtek(R) Audio)", "HDMI", "Speakers (Realtek(R) Audio)",
                   "hdmi", "HDMI ", "", "", "HDMI"};
  EXPECT_EQ(RemoveDuplicateTexts(list), 5);
  EXPECT_EQ(list, (TextList{"Speakers (Realtek(R) Audio)", "HDMI", "hdmi", "HDMI ", ""}));
  TextList empty;
  EXPECT_EQ(RemoveDuplicateTexts(empty), 0);
}

}  // namespace
