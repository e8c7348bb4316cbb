// Display and network adapters that are not PCI functions, from the report
// tool's --gpu and --device output as it prints them.
#include <gtest/gtest.h>

#include "probes/devices/display.h"
#include "probes/devices/network.h"

namespace {

// Only the report header up to the GPU list, with no rows; used alone it checks that a header
// without adapters gives an empty result.
const char kGpuHeader[] =
    "---\r\nTarnbiosinfo:\r\n    Version: '1.0.0'\r\n    Build: 'x86'\r\n    NT Version: '10.0.26100'\r\n"
    "    GPU:\r\n";

// One adapter row as the tool's GPU printer writes it.
Text GpuRow(const Text& name, const Text& pnpId, const Text& totalMemory, bool integrated) {
  // Vendor ID and Device ID are always '0000', so any matching must come from the PnP ID;
  // totalMemory fills both Dedicated Video Memory and Total Memory, e.g. "8388608" for the Hyper-V
  // row, which is read back below.
  return "        - Device:\r\n            Device: '" + name + "'\r\n            PnP ID: '" + pnpId +
         "'\r\n            Vendor ID: '0000'\r\n            Device ID: '0000'\r\n            Integrated GPU: " +
         (integrated ? "true" : "false") + "\r\n            Dedicated Video Memory: " + totalMemory +
         "\r\n            Dedicated System Memory: 0\r\n            Shared System Memory: 17094934528\r\n"
         "            Total Memory: " + totalMemory + "\r\n            Memory Usage: ~\r\n";
}

// Only hwid is filled in; the PCI listings in these tests carry nothing else.
AdapterInfo Pci(const Text& hwid) {
  AdapterInfo adapter;
  adapter.hwid = hwid;
  return adapter;
}

// Each name is followed by "|", so order shows in the result and an empty list gives "", e.g. two
// adapters A and B give "A|B|".
Text Names(const std::vector<AdapterInfo>& adapters) {
  Text names;
  for (const AdapterInfo& a : adapters) names += a.name + "|";
  return names;
}

}  // namespace

// The Basic Render Driver row has a PCI PnP ID that no listing ever matches, yet it is missing
// from every expected result, while the VMBUS and ACPI adapters are always kept.
TEST(AdaptersOffPci, DxgiAdaptersNoPciDeviceMatched) {
  const Text intel = "PCI\\VEN_8086&DEV_7D55&SUBSYS_3E0817AA&REV_08";
  const Text gpu = Text(kGpuHeader) +
                   GpuRow("Intel(R) Arc(TM) Graphics", intel, "134217728", true) +
                   GpuRow("Microsoft Hyper-V Video", "VMBUS\\{DA0A7802-E377-4AAC-8E77-0558EB1073F8}", "8388608", false) +
                   GpuRow("Qualcomm(R) Adreno(TM) X1-85 GPU", "ACPI\\VEN_QCOM&DEV_0C36", "0", true) +
                   GpuRow("Microsoft Basic Render Driver", "PCI\\VEN_1414&DEV_008C&SUBSYS_00000000&REV_00", "0", false);
  // The expected names keep the order of the GPU rows.
  struct Case {
    std::vector<AdapterInfo> pci;
    Text names;
  } cases[] = {
      {{Pci(intel)}, "Microsoft Hyper-V Video|Qualcomm(R) Adreno(TM) X1-85 GPU|"},
      // No PCI listing at all (plain Wine, a failed --pci=03 run): every adapter but the renderer.
      {{}, "Intel(R) Arc(TM) Graphics|Microsoft Hyper-V Video|Qualcomm(R) Adreno(TM) X1-85 GPU|"},
      // DXGI without subsystem (no vendor driver): the same vendor and device is the same card.
      {{Pci("PCI\\VEN_8086&DEV_7D55&SUBSYS_00000000&REV_00")}, "Microsoft Hyper-V Video|Qualcomm(R) Adreno(TM) X1-85 GPU|"},
      // Another device of the vendor does not match.
      {{Pci("PCI\\VEN_8086&DEV_7D45&SUBSYS_3E0817AA&REV_08")},
       "Intel(R) Arc(TM) Graphics|Microsoft Hyper-V Video|Qualcomm(R) Adreno(TM) X1-85 GPU|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(AdaptersOffPci(gpu, c.pci)), c.names);

  // With the Intel card listed, the two adapters left keep their PnP ID as hwid, Total Memory as
  // totalMemory and the Integrated GPU flag as 0 or 1.
  std::vector<AdapterInfo> off = AdaptersOffPci(gpu, {Pci(intel)});
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off[0].hwid, "VMBUS\\{DA0A7802-E377-4AAC-8E77-0558EB1073F8}");
  EXPECT_EQ(off[0].totalMemory, "8388608");
  EXPECT_EQ(off[0].integrated, 0);
  EXPECT_EQ(off[1].hwid, "ACPI\\VEN_QCOM&DEV_0C36");
  EXPECT_EQ(off[1].integrated, 1);
  // Empty output and a header without rows both give no adapters.
  EXPECT_TRUE(AdaptersOffPci("", {}).empty());
  EXPECT_TRUE(AdaptersOffPci(kGpuHeader, {}).empty());
}

namespace {

// An empty hwid leaves out the HWID line, and an empty classGuid leaves out the Class GUID line;
// the HWID List line is always written.
struct TreeDevice {
  Text hwid, name, instanceId, classGuid;
};

// A device tree as the tool prints it: each row one level below the one
// before (what matters is the rows' keys, not their depth).
Text DeviceTree(const std::vector<TreeDevice>& devices) {
  // Each device opens its own nested Devices list, and the next device is indented eight spaces
  // deeper, so the last row is the deepest.
  Text tree = "---\r\nTarnbiosinfo:\r\n    Version: '1.0.0'\r\n    Device Tree:\r\n";
  Text indent = "        ";
  for (const TreeDevice& d : devices) {
    tree += indent + "- Device:\r\n";
    const Text keys = indent + "    ";
    if (!d.hwid.empty()) tree += keys + "HWID: " + d.hwid + "\r\n";
    tree += keys + "Name: " + d.name + "\r\n" + keys + "Device Class: ~\r\n" + keys + "Manufacturer: ~\r\n" +
            keys + "Device Name: Ethernet Adapter\r\n" + keys + "Instance ID: " + d.instanceId + "\r\n" +
            keys + "HWID List: [ " + d.hwid + " ]\r\n";
    if (!d.classGuid.empty()) tree += keys + "Class GUID: " + d.classGuid + "\r\n";
    tree += keys + "Devices:\r\n";
    indent += "        ";
  }
  return tree;
}

}  // namespace

// Kept are network-class devices on USB, VMBUS and SD; left out are the PCI controller, the ACPI
// root complex, the USB storage device of another class and the SWD, ROOT, GUID-enumerated and BTH
// rows.
TEST(NetworkAdaptersOffPci, NetClassOnAHardwareBusOnly) {
  const Text net = "{4d36e972-e325-11ce-bfc1-08002be10318}";
  // The ASIX row gives the network class GUID in upper case and is still kept, so the class match
  // ignores letter case.
  const Text tree = DeviceTree({
      {"ACPI\\PNP0A08", "PCI Express Root Complex", "ACPI\\PNP0A08\\0", "{4d36e97d-e325-11ce-bfc1-08002be10318}"},
      {"PCI\\VEN_8086&DEV_15F3&SUBSYS_88671043&REV_03", "Intel(R) Ethernet Controller I225-V",
       "PCI\\VEN_8086&DEV_15F3&SUBSYS_88671043&REV_03\\4&1C3E3C8&0&00E4", net},
      {"USB\\VID_0B95&PID_1790&REV_0200", "ASIX AX88179 USB 3.0 to Gigabit Ethernet Adapter",
       "USB\\VID_0B95&PID_1790\\00E04C680001", "{4D36E972-E325-11CE-BFC1-08002BE10318}"},
      {"USB\\VID_0BDA&PID_B812&REV_0210", "Realtek 8812BU Wireless LAN 802.11ac USB NIC",
       "USB\\VID_0BDA&PID_B812\\123456", net},
      {"USB\\VID_0BDA&PID_B812&MI_00", "USB Mass Storage Device", "USB\\VID_0BDA&PID_1A2B&MI_00\\7&1", "{36fc9e60-c465-11cf-8056-444553540000}"},
      {"VMBUS\\{f8615163-df3e-46c5-913f-f2d2f965ed0e}", "Microsoft Hyper-V Network Adapter",
       "VMBUS\\{F8615163-DF3E-46C5-913F-F2D2F965ED0E}\\{8D6A4D45-1B49-4A0B-B2A9-22C7A8D1E2F0}", net},
      {"SD\\VID_02d0&PID_4330", "Broadcom 802.11n SDIO Adapter", "SD\\VID_02D0&PID_4330\\5&2C3", net},
      {"ms_ndiswanip", "WAN Miniport (IP)", "SWD\\MSRRAS\\MS_NDISWANIP", net},
      {"*TAP0901", "TAP-Windows Adapter V9", "ROOT\\NET\\0000", net},
      {"{5d624f94-8850-40c3-a3fa-a4fd2080baf3}\\vwifimp_wfd", "Microsoft Wi-Fi Direct Virtual Adapter",
       "{5D624F94-8850-40C3-A3FA-A4FD2080BAF3}\\VWIFIMP_WFD\\5&1", net},
      {"BTH\\MS_BTHPAN", "Bluetooth Device (Personal Area Network)", "BTH\\MS_BTHPAN\\7&2", net},
      {"USB\\VID_0B95&PID_1790&REV_0200", "~", "USB\\VID_0B95&PID_1790\\2", net},  // no name: its ID
  });
  // Results follow tree order; the last row, whose name is "~", is reported under its hwid.
  std::vector<AdapterInfo> adapters = NetworkAdaptersOffPci(tree);
  EXPECT_EQ(Names(adapters),
            "ASIX AX88179 USB 3.0 to Gigabit Ethernet Adapter|Realtek 8812BU Wireless LAN 802.11ac USB NIC|"
            "Microsoft Hyper-V Network Adapter|Broadcom 802.11n SDIO Adapter|USB\\VID_0B95&PID_1790&REV_0200|");
  ASSERT_FALSE(adapters.empty());
  // hwid takes the HWID line, not the Instance ID, which carries a different suffix.
  EXPECT_EQ(adapters[0].hwid, "USB\\VID_0B95&PID_1790&REV_0200");
  // Empty output yields no adapters.
  EXPECT_TRUE(NetworkAdaptersOffPci("").empty());
}
