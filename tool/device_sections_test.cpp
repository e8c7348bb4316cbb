/*
 * Checks the pure helpers that turn Windows device identifiers, PCI class codes, GPU counter
 * names, disk readings and power readings into text, and the builders that add PCI, GPU, disk,
 * battery, audio and device-tree sections to a YamlWriter's root. Each section test fills fact
 * structs by hand and calls one section builder on writer.root. It then prints the whole document
 * and compares everything below the root key, byte for byte, with CR LF lines joined by Lines. The
 * expected text fixes the key order, which keys are dropped when a fact is missing, where an empty
 * value becomes '~', and how single quotes are doubled. Table-driven helper tests stream each
 * row's input into its failure message, so the failing row is named.
 */
#include "tool/device_sections.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The printed document below the root line, as CR LF lines.
Text Printed(const YamlWriter& writer) {
  // The formatter prints the full document, and its fixed head is the document marker followed by
  // the root key line. Stripping that head leaves only the sections the test added, each indented
  // four spaces under the root.
  Text document = FormatYamlDocument(writer);
  const Text head = "---\r\nTarnbiosinfo:\r\n";
  // A document with any other head is returned whole behind a marker. The caller's EXPECT_EQ then
  // fails and shows everything that was printed, instead of comparing a cut-off tail.
  if (document.compare(0, head.size(), head) != 0) return "unexpected head: " + document;
  return document.substr(head.size());
}

// Joins the lines with CR LF after every one, the last included, to match the writer's line ends.
// An empty list gives an empty text.
Text Lines(std::initializer_list<const char*> lines) {
  Text out;
  for (const char* line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace

// ---- pure helpers ----

TEST(DeviceFacts, SplitsPciHardwareIds) {
  // Each row is a hardware ID and the four parts ParsePciHardwareId must return for it. A part the
  // ID lacks comes back empty, and the second row shows that hex digits come back upper-case
  // whatever the case of the input.
  struct Case {
    const char* hwid;
    const char* vendor;
    const char* device;
    const char* subsystem;
    const char* revision;
  } cases[] = {
      {"PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1", "10DE", "2504", "397D1462", "A1"},
      {"pci\\ven_8086&dev_46a6&subsys_0b0f1028&rev_0c", "8086", "46A6", "0B0F1028", "0C"},
      {"PCI\\VEN_10EC&DEV_8168", "10EC", "8168", "", ""},
      {"PCI\\CC_030000", "", "", "", ""},
      {"", "", "", "", ""},
      // "DEV_" inside another word is not the device part
      {"PCI\\VEN_1AF4&XDEV_9999&DEV_1000", "1AF4", "1000", "", ""},
  };
  for (const Case& c : cases) {
    PciHardwareIdParts parts = ParsePciHardwareId(c.hwid);
    // The hardware ID is streamed into each failure message so the failing row can be told apart.
    EXPECT_EQ(parts.vendorId, c.vendor) << c.hwid;
    EXPECT_EQ(parts.deviceId, c.device) << c.hwid;
    EXPECT_EQ(parts.subsystemId, c.subsystem) << c.hwid;
    EXPECT_EQ(parts.revisionId, c.revision) << c.hwid;
  }
  // For a vendor that fits in 16 bits, the adapter form is expected to equal the plain PCI form
  // character for character.
  EXPECT_EQ(FormatAdapterHardwareId(0x10DE, 0x2504, 0x397D1462, 0xA1), "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1");
  EXPECT_EQ(FormatPciHardwareId(0x10DE, 0x2504, 0x397D1462, 0xA1),
            "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1");
  // Fields are zero-padded upper-case hex of fixed width: four digits for vendor and device, eight
  // for the subsystem and two for the revision. So 0x0C prints as 0C and 0x0B0F1028 as 0B0F1028.
  EXPECT_EQ(FormatPciHardwareId(0x8086, 0x46A6, 0x0B0F1028, 0x0C),
            "PCI\\VEN_8086&DEV_46A6&SUBSYS_0B0F1028&REV_0C");
  // HexTextValue reads hex digits in either case. Text that is not hex, and empty text, both give
  // 0, so a 0 result cannot tell a bad value from a real zero.
  EXPECT_EQ(HexTextValue("10de"), 0x10DEu);
  EXPECT_EQ(HexTextValue("397D1462"), 0x397D1462u);
  EXPECT_EQ(HexTextValue("xyz"), 0u);
  EXPECT_EQ(HexTextValue(""), 0u);
}

// DisplayHardwareIdFor looks for IDs whose vendor and device numbers match the adapter's. It
// returns the matching ID only when that ID carries a subsystem and no other matching ID differs
// from it; otherwise it returns empty.
TEST(DeviceFacts, FindsTheDisplayDeviceOfAnAdapterWithoutSubsystem) {
  const TextList laptop = {"PCI\\VEN_10DE&DEV_1F99&SUBSYS_089E1028&REV_A1",
                           "PCI\\VEN_8086&DEV_3EA0&SUBSYS_089E1028&REV_02"};
  // Both IDs share one subsystem, so only the vendor and device numbers decide which ID is
  // returned.
  EXPECT_EQ(DisplayHardwareIdFor(laptop, 0x8086, 0x3EA0), "PCI\\VEN_8086&DEV_3EA0&SUBSYS_089E1028&REV_02");
  EXPECT_EQ(DisplayHardwareIdFor(laptop, 0x10DE, 0x1F99), "PCI\\VEN_10DE&DEV_1F99&SUBSYS_089E1028&REV_A1");
  // no such device; lower-case IDs still match
  EXPECT_EQ(DisplayHardwareIdFor(laptop, 0x10DE, 0x06CD), "");
  // The match ignores letter case, and the ID comes back exactly as stored, still lower-case, not
  // re-printed from the numbers.
  EXPECT_EQ(DisplayHardwareIdFor({"pci\\ven_8086&dev_3ea0&subsys_089e1028&rev_02"}, 0x8086, 0x3EA0),
            "pci\\ven_8086&dev_3ea0&subsys_089e1028&rev_02");
  // two different cards of the same model: which one is meant is not known
  EXPECT_EQ(DisplayHardwareIdFor({"PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1",
                                  "PCI\\VEN_10DE&DEV_2504&SUBSYS_88661043&REV_A1"},
                                 0x10DE, 0x2504),
            "");
  // the same ID twice (two identical cards) is still that ID
  EXPECT_EQ(DisplayHardwareIdFor({"PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1",
                                  "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1"},
                                 0x10DE, 0x2504),
            "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1");
  // an ID without a subsystem tells nothing more than DXGI does
  EXPECT_EQ(DisplayHardwareIdFor({"PCI\\VEN_8086&DEV_3EA0"}, 0x8086, 0x3EA0), "");
  // An empty list gives an empty result, the same as no match.
  EXPECT_EQ(DisplayHardwareIdFor({}, 0x8086, 0x3EA0), "");
}

TEST(DeviceFacts, ReadsAndFiltersPciClassCodes) {
  // The first ID has no CC_ part and is passed over. The six-digit 030000 is what comes back, not
  // the shorter 0300 at the end of the list.
  EXPECT_EQ(PciClassCodeFromIds({"PCI\\VEN_10DE&DEV_2504&REV_A1", "PCI\\VEN_10DE&CC_030000",
                                 "PCI\\CC_030000", "PCI\\CC_0300"}),
            "030000");
  // A four-digit code is returned as written, without padding to six digits.
  EXPECT_EQ(PciClassCodeFromIds({"PCI\\CC_0200"}), "0200");
  // A list with no CC_ part at all gives empty text, and so does an empty list.
  EXPECT_EQ(PciClassCodeFromIds({"PCI\\VEN_10EC&DEV_8168"}), "");
  EXPECT_EQ(PciClassCodeFromIds({}), "");

  // Each row is a class code, a filter, and whether PciClassMatches must accept the code. The
  // filter is a comma list whose entries may carry spaces around them. An entry matches when the
  // code starts with it, ignoring letter case: 0c0330 passes 0C03, but 040300 fails 03 because 03
  // is not at its start. An empty filter accepts any code, an empty code fails any non-empty
  // filter, and a code shorter than the entry fails, as 03 does against 0300.
  struct Case {
    const char* code;
    const char* filter;
    bool matches;
  } cases[] = {
      {"030000", "03", true},     {"030200", "03", true},     {"020000", "03", false},
      {"020000", "03,02", true},  {"0c0330", "0C03", true},   {"030000", " 03 , 02", true},
      {"030000", "0302", false},  {"030000", "", true},       {"", "03", false},
      {"03", "0300", false},      {"040300", "03", false},    {"030000", "030000", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PciClassMatches(c.code, c.filter), c.matches) << c.code << " / " << c.filter;
}

TEST(DeviceFacts, GpuCountersBelongToTheirAdapter) {
  // Instance names take the form luid_0x<high>_0x<low> with an optional _phys_N tail, and hex
  // digits compare in either case. An extra digit after the low half (D3A50) fails, as does a
  // different low or high half. A high half of -1 matches 0xFFFFFFFF, so the signed high part is
  // compared as its 32-bit pattern. An empty name belongs to no adapter.
  struct Case {
    const char* instance;
    long high;
    unsigned long low;
    bool belongs;
  } cases[] = {
      {"luid_0x00000000_0x0000D3A5_phys_0", 0, 0xD3A5, true},
      {"luid_0x00000000_0x0000d3a5_phys_1", 0, 0xD3A5, true},
      {"luid_0x00000000_0x0000D3A5", 0, 0xD3A5, true},
      {"luid_0x00000000_0x0000D3A50_phys_0", 0, 0xD3A5, false},
      {"luid_0x00000000_0x0000D3A6_phys_0", 0, 0xD3A5, false},
      {"luid_0x00000001_0x0000D3A5_phys_0", 0, 0xD3A5, false},
      {"luid_0xFFFFFFFF_0x80000000_phys_0", -1, 0x80000000ul, true},
      {"", 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GpuCounterBelongsTo(c.instance, c.high, c.low), c.belongs) << c.instance;
}

// HardwareIdList returns 'P' for a PCI ID with a VEN_ part, and 'U' for a USB or HID ID with VID_
// and PID_ parts; in both cases it fills in the vendor and device numbers. Any other ID gives 0.
TEST(DeviceFacts, HardwareIdsNameTheirIdList) {
  // A device of -1 means the ID had a vendor part but no device part, as in PCI\VEN_1AF4. The
  // root-hub form without underscores (VID8086), the ACPI ID, the HDAUDIO ID and the empty ID all
  // give 0, even where VEN_ appears later in the text.
  struct Case {
    const char* hwid;
    char list;
    unsigned vendor;
    int device;
  } cases[] = {
      {"PCI\\VEN_8086&DEV_7D1D&SUBSYS_3E0817AA&REV_04", 'P', 0x8086, 0x7D1D},
      {"pci\\ven_10ec&dev_8168", 'P', 0x10EC, 0x8168},
      {"PCI\\VEN_1AF4", 'P', 0x1AF4, -1},
      {"USB\\VID_27C6&PID_5395&REV_0100", 'U', 0x27C6, 0x5395},
      {"HID\\VID_046D&PID_C31C&MI_00", 'U', 0x046D, 0xC31C},
      {"USB\\ROOT_HUB30&VID8086&PID7AE0&REV0011", 0, 0, 0},
      {"ACPI\\PNP0A08", 0, 0, 0},
      {"HDAUDIO\\FUNC_01&VEN_10EC&DEV_0257", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    unsigned vendor = 0;
    int device = 0;
    char list = HardwareIdList(c.hwid, vendor, device);
    EXPECT_EQ(list, c.list) << c.hwid;
    // The numbers are compared only when a list letter came back. For a 0 result, whatever the
    // outputs hold is not checked.
    if (list) {
      EXPECT_EQ(vendor, c.vendor) << c.hwid;
      EXPECT_EQ(device, c.device) << c.hwid;
    }
  }
}

TEST(DeviceFacts, DiskFlagsBusNamesAndSolidState) {
  // ParseDiskFlags reads a comma list in any letter case: NO-SMART sets noSmart to 1 and HD sets
  // hardDrivesOnly to 1, in any order. An empty text leaves both flags at 0.
  DiskOptionFlags flags = ParseDiskFlags("NO-SMART,HD");
  EXPECT_EQ(flags.hardDrivesOnly, 1);
  EXPECT_EQ(flags.noSmart, 1);
  flags = ParseDiskFlags("hd");
  EXPECT_EQ(flags.hardDrivesOnly, 1);
  EXPECT_EQ(flags.noSmart, 0);
  flags = ParseDiskFlags("");
  EXPECT_EQ(flags.hardDrivesOnly + flags.noSmart, 0);

  // StorageBusName maps Windows storage bus type numbers to short names. Only the listed numbers
  // have a name; 0, a negative number or a large one such as 200 gives empty text.
  EXPECT_EQ(StorageBusName(17), "NVMe");
  EXPECT_EQ(StorageBusName(11), "SATA");
  EXPECT_EQ(StorageBusName(7), "USB");
  EXPECT_EQ(StorageBusName(8), "RAID");
  EXPECT_EQ(StorageBusName(0), "");
  EXPECT_EQ(StorageBusName(-1), "");
  EXPECT_EQ(StorageBusName(200), "");

  EXPECT_EQ(DiskIsSolidState("NVMe", -1), 1);  // NVMe drives often do not answer the seek query
  EXPECT_EQ(DiskIsSolidState("NVMe", 1), 1);
  // The second argument is the seek query's answer, with -1 for no answer. On SATA, 0 gives solid
  // state and 1 gives not solid state, while NVMe is solid state whatever the answer.
  EXPECT_EQ(DiskIsSolidState("SATA", 0), 1);
  EXPECT_EQ(DiskIsSolidState("SATA", 1), 0);
  // An unanswered query on a bus other than NVMe stays -1, which the disk section prints as SSD:
  // ~.
  EXPECT_EQ(DiskIsSolidState("USB", -1), -1);
}

TEST(DeviceFacts, PowerWords) {
  // A read of 0 makes both words UNKNOWN, whatever the other fields hold. acLineStatus 1 is
  // Online, 0 is Offline and 255 is UNKNOWN. For the battery flag, 128 means no battery and wins
  // over the charging bit 8. The charging bit without 128 gives Charging, 255 gives UNKNOWN, and
  // any other value, 0 and 2 included, gives Not Charging.
  struct Case {
    int read, ac, flag;
    const char* acWord;
    const char* status;
  } cases[] = {
      {1, 1, 128, "Online", "NO BATTERY"},  {1, 1, 8 | 1, "Online", "Charging"},
      {1, 0, 2, "Offline", "Not Charging"}, {1, 1, 0, "Online", "Not Charging"},
      {1, 255, 255, "UNKNOWN", "UNKNOWN"},  {0, 1, 8, "UNKNOWN", "UNKNOWN"},
      {1, 1, 128 | 8, "Online", "NO BATTERY"},
  };
  for (const Case& c : cases) {
    PowerFacts power;
    power.read = c.read;
    power.acLineStatus = c.ac;
    power.batteryFlag = c.flag;
    EXPECT_EQ(AcPowerWord(power), c.acWord);
    EXPECT_EQ(BatteryStatusWord(power), c.status) << c.flag;
  }
  // BatteryCapacityText appends mWh only when the second argument is 0; with 1 it prints the bare
  // number. 0xFFFFFFFF gives empty text, so the key can be dropped.
  EXPECT_EQ(BatteryCapacityText(50000, 0), "50000 mWh");
  EXPECT_EQ(BatteryCapacityText(100, 1), "100");
  EXPECT_EQ(BatteryCapacityText(0xFFFFFFFFul, 0), "");
}

// ---- sections ----

TEST(DeviceSections, PciRowsInTheReadersOrder) {
  // Every fact of this function is filled in, so its entry shows the full key order.
  PciFunctionFacts gpu;
  gpu.hwid = "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1";
  gpu.vendorId = "10DE";
  gpu.deviceId = "2504";
  gpu.subsystemId = "397D1462";
  gpu.revisionId = "A1";
  gpu.vendorName = "NVIDIA Corporation";
  gpu.deviceName = "GA106 [GeForce RTX 3060 Lite Hash Rate]";
  gpu.subsystemName = "GeForce RTX 3060 VENTUS 2X 12G OC";
  gpu.description = "NVIDIA GeForce RTX 3060";
  gpu.driver = "NVIDIA GeForce RTX 3060";
  gpu.driverVersion = "31.0.15.3623";
  gpu.driverDate = "6-14-2023";
  gpu.driverProvider = "NVIDIA";
  gpu.location = "PCI bus 1, device 0, function 0";
  gpu.classCode = "030000";
  gpu.className = "Display controller";
  gpu.subclassName = "VGA compatible controller";
  // A function without a driver: Windows' own name in GBK, nothing from
  // pci.ids, a quote in the location.
  PciFunctionFacts bare;
  bare.hwid = "PCI\\VEN_1234&DEV_1111&SUBSYS_11001AF4&REV_02";
  bare.vendorId = "1234";
  bare.deviceId = "1111";
  bare.subsystemId = "11001AF4";
  bare.revisionId = "02";
  bare.description = "标准 VGA 图形适配器";
  bare.location = "PCI 'slot' 2";
  bare.classCode = "030000";

  YamlWriter writer;
  // AddPciSection writes one '- Device:' entry per function, in the order given.
  AddPciSection(writer.root, {gpu, bare});
  // Keys every function has come first, in a fixed order with Revision ID after Class Code.
  // Subsystem, Driver Provider, Class and Subclass follow only when set, so the bare function
  // shows '~' for its empty Vendor, Device, Driver, Driver Version and Driver Date but has no line
  // at all for those four. Values are single-quoted with inner quotes doubled, so PCI 'slot' 2
  // prints as 'PCI ''slot'' 2', while backslashes and non-ASCII text pass through unchanged.
  EXPECT_EQ(Printed(writer),
            Lines({"    PCI:",
                   "        - Device:",
                   "            HWID: 'PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1'",
                   "            Vendor ID: '10DE'",
                   "            Device ID: '2504'",
                   "            Subsystem ID: '397D1462'",
                   "            Vendor: 'NVIDIA Corporation'",
                   "            Device: 'GA106 [GeForce RTX 3060 Lite Hash Rate]'",
                   "            Description: 'NVIDIA GeForce RTX 3060'",
                   "            Driver: 'NVIDIA GeForce RTX 3060'",
                   "            Driver Version: '31.0.15.3623'",
                   "            Driver Date: '6-14-2023'",
                   "            Location: 'PCI bus 1, device 0, function 0'",
                   "            Class Code: '030000'",
                   "            Revision ID: 'A1'",
                   "            Subsystem: 'GeForce RTX 3060 VENTUS 2X 12G OC'",
                   "            Driver Provider: 'NVIDIA'",
                   "            Class: 'Display controller'",
                   "            Subclass: 'VGA compatible controller'",
                   "        - Device:",
                   "            HWID: 'PCI\\VEN_1234&DEV_1111&SUBSYS_11001AF4&REV_02'",
                   "            Vendor ID: '1234'",
                   "            Device ID: '1111'",
                   "            Subsystem ID: '11001AF4'",
                   "            Vendor: '~'",
                   "            Device: '~'",
                   "            Description: '标准 VGA 图形适配器'",
                   "            Driver: '~'",
                   "            Driver Version: '~'",
                   "            Driver Date: '~'",
                   "            Location: 'PCI ''slot'' 2'",
                   "            Class Code: '030000'",
                   "            Revision ID: '02'"}));
}

TEST(DeviceSections, EmptySectionsPrintATilde) {
  YamlWriter writer;
  // Each builder given an empty list still adds its key, with ~ as the value. Audio is the
  // exception: its key holds a mapping, and two empty lists leave only Sound Cards: ~ beneath it.
  AddPciSection(writer.root, {});
  AddGpuSection(writer.root, {});
  AddDiskSection(writer.root, {});
  AddDeviceTreeSection(writer.root, {});
  AddAudioSection(writer.root, {}, {});
  EXPECT_EQ(Printed(writer), Lines({"    PCI: ~", "    GPU: ~", "    Disks: ~", "    Device Tree: ~",
                                    "    Audio:", "        Sound Cards: ~"}));
}

TEST(DeviceSections, GpuMemoryComesBetweenTheIdAndMemoryUsage) {
  // The discrete adapter has both memory and usage facts, so it prints every memory key.
  GpuFacts discrete;
  discrete.name = "NVIDIA GeForce RTX 3060";
  discrete.pnpId = "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1";
  discrete.vendorId = "10DE";
  discrete.deviceId = "2504";
  discrete.integrated = 0;
  discrete.hasMemory = 1;
  discrete.dedicatedVideoMemory = 12703498240ull;
  discrete.sharedSystemMemory = 8522825728ull;
  discrete.hasUsage = 1;
  discrete.usedMemory = 3175874560ull;  // a quarter
  GpuFacts integrated;
  integrated.name = "Intel(R) Iris(R) Xe Graphics";
  integrated.pnpId = "PCI\\VEN_8086&DEV_46A6&SUBSYS_0B0F1028&REV_0C";
  integrated.vendorId = "8086";
  integrated.deviceId = "46A6";
  integrated.integrated = 1;
  integrated.hasMemory = 1;
  // The integrated adapter has memory facts but no usage facts, so it prints no Free Memory line
  // and its Memory Usage is ~.
  integrated.dedicatedVideoMemory = 134217728ull;
  // An adapter whose memory could not be read prints no Total Memory.
  GpuFacts unknown;
  // Without vendor and device IDs this entry prints '~' for both, while Integrated GPU still
  // prints false.
  unknown.name = "Wine adapter";
  unknown.pnpId = "PCI\\VEN_1AF4&DEV_1050&SUBSYS_11001AF4&REV_01";

  YamlWriter writer;
  AddGpuSection(writer.root, {discrete, integrated, unknown});
  // Total Memory is the dedicated video memory alone, not the sum with shared memory: 12703498240
  // here. Free Memory is total minus used, 12703498240 - 3175874560 = 9527623680, and usage is
  // used over total with two decimals. Dedicated System Memory prints 0 because the test leaves it
  // unset. Each of the three entries prints Memory Usage, as ~ when there is no usage.
  EXPECT_EQ(Printed(writer),
            Lines({"    GPU:",
                   "        - Device:",
                   "            Device: 'NVIDIA GeForce RTX 3060'",
                   "            PnP ID: 'PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1'",
                   "            Vendor ID: '10DE'",
                   "            Device ID: '2504'",
                   "            Integrated GPU: false",
                   "            Dedicated Video Memory: 12703498240",
                   "            Dedicated System Memory: 0",
                   "            Shared System Memory: 8522825728",
                   "            Total Memory: 12703498240",
                   "            Free Memory: 9527623680",
                   "            Memory Usage: '25.00%'",
                   "        - Device:",
                   "            Device: 'Intel(R) Iris(R) Xe Graphics'",
                   "            PnP ID: 'PCI\\VEN_8086&DEV_46A6&SUBSYS_0B0F1028&REV_0C'",
                   "            Vendor ID: '8086'",
                   "            Device ID: '46A6'",
                   "            Integrated GPU: true",
                   "            Dedicated Video Memory: 134217728",
                   "            Dedicated System Memory: 0",
                   "            Shared System Memory: 0",
                   "            Total Memory: 134217728",
                   "            Memory Usage: ~",
                   "        - Device:",
                   "            Device: 'Wine adapter'",
                   "            PnP ID: 'PCI\\VEN_1AF4&DEV_1050&SUBSYS_11001AF4&REV_01'",
                   "            Vendor ID: '~'",
                   "            Device ID: '~'",
                   "            Integrated GPU: false",
                   "            Memory Usage: ~"}));
}

TEST(DeviceSections, DisksInDriveOrderWithTheirVolumesAfterTheirOwnKeys) {
  // The disks are handed over as numbers 10, 1, 0, and the expected text lists them as 0, 1, 10,
  // so the section sorts them by number.
  DiskFacts usb;
  usb.number = 1;
  usb.name = "Kingston DataTraveler 3.0 USB Device";
  usb.vendorId = "Kingston";
  usb.productId = "DataTraveler 3.0";
  usb.busType = "USB";
  usb.removable = 1;
  usb.hasSize = 1;
  usb.size = 30943995904ull;
  usb.partitionTable = "MBR";
  usb.ssd = -1;
  VolumeFacts stick;
  stick.path = "\\\\?\\Volume{6f1c2a9e-0000-0000-0000-100000000000}\\";
  stick.mountPoints = {"E:\\"};
  stick.label = "U盘";
  stick.fileSystem = "FAT32";
  stick.hasSize = 1;
  stick.size = 30943985664ull;
  stick.freeSpace = 30943985664ull;
  usb.volumes = {stick};

  DiskFacts nvme;
  nvme.number = 0;
  nvme.hwid = "SCSI\\DiskNVMe____Samsung_SSD_980_2B4Q";
  nvme.name = "Samsung SSD 980 1TB";
  nvme.serialNumber = "0025_38B1_1150_1234.";
  nvme.busType = "NVMe";
  nvme.removable = 0;
  nvme.hasSize = 1;
  nvme.size = 1000204886016ull;
  nvme.partitionTable = "GPT";
  nvme.ssd = 1;
  VolumeFacts system;
  system.path = "\\\\?\\Volume{0b5b7f3e-1111-2222-3333-444455556666}\\";
  system.mountPoints = {"C:\\"};
  // An empty label prints as '~'.
  system.label = "";
  system.fileSystem = "NTFS";
  system.hasSize = 1;
  system.size = 400000000000ull;
  system.freeSpace = 100000000000ull;
  // data starts as a copy of system and overrides only what differs, so it keeps the NTFS file
  // system.
  VolumeFacts data = system;
  data.path = "\\\\?\\Volume{0b5b7f3e-1111-2222-3333-777777777777}\\";
  data.mountPoints = {"D:\\", "C:\\Data\\"};
  data.label = "数据";
  // Without a size, the volume prints no Total Space, Free Space or Usage lines.
  data.hasSize = 0;
  nvme.volumes = {system, data};

  // A drive that answered nothing but its number.
  DiskFacts silent;
  silent.number = 10;

  YamlWriter writer;
  // Apart from its path, the silent disk prints only SSD: ~ for its unknown solid state and
  // Volumes: ~ for its empty volume list.
  AddDiskSection(writer.root, {silent, usb, nvme});
  // Path is built from the disk number as \\.\PhysicalDriveN. HWID, Serial Number, Vendor ID and
  // Product ID appear only when set, so the NVMe disk has no vendor lines and the USB disk has no
  // HWID. Volume usage is the used share of the total: (400000000000 - 100000000000) /
  // 400000000000 = 75.00%, and the stick, whose free space equals its size, gives 0.00%. Mount
  // points print as a flow list in the given order.
  EXPECT_EQ(Printed(writer),
            Lines({"    Disks:",
                   "        - Disk:",
                   "            Path: '\\\\.\\PhysicalDrive0'",
                   "            HWID: 'SCSI\\DiskNVMe____Samsung_SSD_980_2B4Q'",
                   "            HW Name: 'Samsung SSD 980 1TB'",
                   "            Serial Number: '0025_38B1_1150_1234.'",
                   "            Type: 'NVMe'",
                   "            Removable: false",
                   "            Size: 1000204886016",
                   "            Partition Table: 'GPT'",
                   "            SSD: true",
                   "            Volumes:",
                   "                - Volume:",
                   "                    Path: '\\\\?\\Volume{0b5b7f3e-1111-2222-3333-444455556666}\\'",
                   "                    Label: '~'",
                   "                    File System: 'NTFS'",
                   "                    Mount Points: [ 'C:\\' ]",
                   "                    Total Space: 400000000000",
                   "                    Free Space: 100000000000",
                   "                    Usage: '75.00%'",
                   "                - Volume:",
                   "                    Path: '\\\\?\\Volume{0b5b7f3e-1111-2222-3333-777777777777}\\'",
                   "                    Label: '数据'",
                   "                    File System: 'NTFS'",
                   "                    Mount Points: [ 'D:\\', 'C:\\Data\\' ]",
                   "        - Disk:",
                   "            Path: '\\\\.\\PhysicalDrive1'",
                   "            HW Name: 'Kingston DataTraveler 3.0 USB Device'",
                   "            Vendor ID: 'Kingston'",
                   "            Product ID: 'DataTraveler 3.0'",
                   "            Type: 'USB'",
                   "            Removable: true",
                   "            Size: 30943995904",
                   "            Partition Table: 'MBR'",
                   "            SSD: ~",
                   "            Volumes:",
                   "                - Volume:",
                   "                    Path: '\\\\?\\Volume{6f1c2a9e-0000-0000-0000-100000000000}\\'",
                   "                    Label: 'U盘'",
                   "                    File System: 'FAT32'",
                   "                    Mount Points: [ 'E:\\' ]",
                   "                    Total Space: 30943985664",
                   "                    Free Space: 30943985664",
                   "                    Usage: '0.00%'",
                   "        - Disk:",
                   "            Path: '\\\\.\\PhysicalDrive10'",
                   "            SSD: ~",
                   "            Volumes: ~"}));
}

TEST(DeviceSections, AVolumeNeverLendsItsSizeOrTypeToItsDisk) {
  // Readers take the first "Size: " and "Type: " of a disk's text; a disk
  // that told neither must not show its volume's.
  DiskFacts disk;
  disk.number = 2;
  disk.name = "Generic Card Reader";
  VolumeFacts card;
  card.path = "\\\\?\\Volume{1}\\";
  card.fileSystem = "FAT32";
  // The volume's size and type go under Total Space and File System, keys whose text contains
  // neither 'Size: ' nor 'Type: '.
  card.hasSize = 1;
  card.size = 1000;
  card.freeSpace = 10;
  disk.volumes = {card};
  YamlWriter writer;
  AddDiskSection(writer.root, {disk});
  Text printed = Printed(writer);
  // The disk told neither its size nor its bus, so neither key may appear anywhere in the printed
  // text, while the volume's Total Space must.
  EXPECT_EQ(printed.find("Size: "), Text::npos) << printed;
  EXPECT_EQ(printed.find("Type: "), Text::npos) << printed;
  EXPECT_NE(printed.find("Total Space: 1000\r\n"), Text::npos) << printed;
}

TEST(DeviceSections, TwoBatteriesAndMissingValues) {
  PowerFacts power;
  power.read = 1;
  power.acLineStatus = 1;
  // The charging bit is set without the no-battery bit 128, so the status reads Charging.
  power.batteryFlag = 8 | 1;
  power.batteryLifePercent = 87;
  BatteryFacts first;
  first.path = "\\\\?\\acpi#pnp0c0a#1#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}";
  first.name = "DELL 7FHHV";
  first.manufacturer = "SMP";
  first.chemistry = "LiP";
  first.hasInformation = 1;
  first.designedCapacity = 54000;
  first.fullChargedCapacity = 48760;
  first.cycleCount = 213;
  first.hasStatus = 1;
  // Power state 1 | 4 prints as Charging; the state 2 in the next test prints as Discharging.
  first.powerState = 1 | 4;
  first.capacity = 42420;
  first.voltage = 12714;
  first.rate = 18506;
  // The second battery answered its path and a GBK name only.
  BatteryFacts second;
  second.path = "\\\\?\\acpi#pnp0c0a#2#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}";
  second.name = "副电池";

  YamlWriter writer;
  AddBatterySection(writer.root, power, {first, second});
  // The summary keys come first, then one BATn entry per battery, numbered from 0 in list order.
  // Capacities carry mWh, voltage carries mV and rate carries mW, and the cycle count is printed
  // unquoted. A battery with neither information nor status prints only Path and Name, with no ~
  // placeholders for the rest.
  EXPECT_EQ(Printed(writer),
            Lines({"    Battery:",
                   "        AC Power: 'Online'",
                   "        Battery Status: 'Charging'",
                   "        Battery Life Percentage: '87%'",
                   "        BAT0:",
                   "            Path: '\\\\?\\acpi#pnp0c0a#1#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}'",
                   "            Name: 'DELL 7FHHV'",
                   "            Manufacturer: 'SMP'",
                   "            Designed Capacity: '54000 mWh'",
                   "            Full Charged Capacity: '48760 mWh'",
                   "            Capacity: '42420 mWh'",
                   "            Voltage: '12714 mV'",
                   "            Rate: '18506 mW'",
                   "            Power State: 'Charging'",
                   "            Charge cycles: 213",
                   "            Chemistry: 'LiP'",
                   "        BAT1:",
                   "            Path: '\\\\?\\acpi#pnp0c0a#2#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}'",
                   "            Name: '副电池'"}));
}

TEST(DeviceSections, NoBatteryPrintsTheStatusAlone) {
  PowerFacts power;
  power.read = 1;
  power.acLineStatus = 1;
  // 128 is the no-battery flag, and a life percentage of 255 drops the Battery Life Percentage
  // key. With an empty battery list, nothing follows the two status lines.
  power.batteryFlag = 128;
  power.batteryLifePercent = 255;
  YamlWriter writer;
  AddBatterySection(writer.root, power, {});
  EXPECT_EQ(Printed(writer), Lines({"    Battery:", "        AC Power: 'Online'",
                                    "        Battery Status: 'NO BATTERY'"}));

  // Unknown capacities and voltage are left out, not printed as numbers.
  power.batteryFlag = 0;
  power.batteryLifePercent = 255;
  BatteryFacts relative;
  relative.path = "\\\\?\\battery";
  // A relative-capacity battery prints its capacities as bare numbers, without mWh.
  relative.relativeCapacity = 1;
  relative.hasInformation = 1;
  relative.designedCapacity = 0xFFFFFFFFul;
  relative.fullChargedCapacity = 100;
  relative.hasStatus = 1;
  relative.powerState = 2;
  relative.capacity = 64;
  // The rate is given the bit pattern 0x80000000, and the designed capacity is 0xFFFFFFFF. Voltage
  // is never set.
  relative.rate = static_cast<long>(0x80000000ul);
  YamlWriter second;
  AddBatterySection(second.root, power, {relative});
  // Flag 0 reads Not Charging, and power state 2 prints Discharging.
  EXPECT_EQ(Printed(second), Lines({"    Battery:", "        AC Power: 'Online'",
                                    "        Battery Status: 'Not Charging'", "        BAT0:",
                                    "            Path: '\\\\?\\battery'",
                                    "            Full Charged Capacity: '100'",
                                    "            Capacity: '64'",
                                    "            Power State: 'Discharging'"}));
}

TEST(DeviceSections, AudioDevicesByIndexThenSoundCards) {
  SoundCardFacts card;
  card.hwid = "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0257&SUBSYS_17AA2288&REV_1000";
  card.description = "Realtek(R) Audio";
  card.manufacturer = "Realtek";
  card.driverVersion = "6.0.9235.1";
  YamlWriter writer;
  // Endpoint names are keyed by their list index 0, 1 and 2, and the empty third name prints as
  // '~'.
  AddAudioSection(writer.root, {"扬声器 (Realtek(R) Audio)", "Headphones (2- USB Audio)", ""}, {card});
  // Sound Cards comes after every endpoint entry, holding one '- Device:' entry per card.
  EXPECT_EQ(Printed(writer),
            Lines({"    Audio:",
                   "        0:",
                   "            Name: '扬声器 (Realtek(R) Audio)'",
                   "        1:",
                   "            Name: 'Headphones (2- USB Audio)'",
                   "        2:",
                   "            Name: '~'",
                   "        Sound Cards:",
                   "            - Device:",
                   "                HWID: 'HDAUDIO\\FUNC_01&VEN_10EC&DEV_0257&SUBSYS_17AA2288&REV_1000'",
                   "                Description: 'Realtek(R) Audio'",
                   "                Manufacturer: 'Realtek'",
                   "                Driver Version: '6.0.9235.1'"}));
}

TEST(DeviceSections, DeviceTreeNestsChildrenLevelByLevel) {
  DeviceNodeFacts finger;
  finger.instanceId = "USB\\VID_27C6&PID_5395\\5&1A2B3C4D&0&3";
  finger.hardwareIds = {"USB\\VID_27C6&PID_5395&REV_0100", "USB\\VID_27C6&PID_5395"};
  finger.name = "Synaptics UWP WBDI";
  finger.deviceClass = "Biometric";
  finger.manufacturer = "Synaptics";
  finger.listVendorName = "Synaptics, Inc.";
  finger.listDeviceName = "Prometheus Fingerprint Reader";
  DeviceNodeFacts hub;
  hub.instanceId = "USB\\ROOT_HUB30\\4&2B3C&0&0";
  hub.hardwareIds = {"USB\\ROOT_HUB30&VID8086&PID7AE0&REV0011", "USB\\ROOT_HUB30"};
  hub.name = "USB 根集线器(USB 3.0)";
  hub.deviceClass = "USB";
  hub.manufacturer = "(标准 USB 集线器)";
  hub.driver = "USBHUB3";
  hub.children = {finger};
  DeviceNodeFacts xhci;
  xhci.instanceId = "PCI\\VEN_8086&DEV_7AE0&SUBSYS_0B0F1028&REV_11\\3&11583659&0&A0";
  xhci.hardwareIds = {"PCI\\VEN_8086&DEV_7AE0&SUBSYS_0B0F1028&REV_11"};
  xhci.name = "Intel(R) USB 3.20 可扩展主机控制器 - 1.20 (Microsoft)";
  xhci.deviceClass = "USB";
  xhci.manufacturer = "Generic USB xHCI Host Controller";
  xhci.children = {hub};
  DeviceNodeFacts root;
  // The root has no hardware IDs, so it prints no HWID key and an empty flow list. Its empty name,
  // class and manufacturer print '~'.
  root.instanceId = "HTREE\\ROOT\\0";
  root.children = {xhci};

  YamlWriter writer;
  AddDeviceTreeSection(writer.root, {root});
  // HWID is the first entry of the hardware ID list and appears only when that list has an entry.
  // Driver, Vendor Name and Device Name print only when set, with the last two after Manufacturer.
  // Children go under Devices, each level eight spaces deeper than its parent, and a node without
  // children has no Devices key.
  EXPECT_EQ(Printed(writer),
            Lines({"    Device Tree:",
                   "        - Device:",
                   "            Name: '~'",
                   "            Device Class: '~'",
                   "            Manufacturer: '~'",
                   "            Instance ID: 'HTREE\\ROOT\\0'",
                   "            HWID List: [  ]",
                   "            Devices:",
                   "                - Device:",
                   "                    HWID: 'PCI\\VEN_8086&DEV_7AE0&SUBSYS_0B0F1028&REV_11'",
                   "                    Name: 'Intel(R) USB 3.20 可扩展主机控制器 - 1.20 (Microsoft)'",
                   "                    Device Class: 'USB'",
                   "                    Manufacturer: 'Generic USB xHCI Host Controller'",
                   "                    Instance ID: 'PCI\\VEN_8086&DEV_7AE0&SUBSYS_0B0F1028&REV_11\\3&11583659&0&A0'",
                   "                    HWID List: [ 'PCI\\VEN_8086&DEV_7AE0&SUBSYS_0B0F1028&REV_11' ]",
                   "                    Devices:",
                   "                        - Device:",
                   "                            HWID: 'USB\\ROOT_HUB30&VID8086&PID7AE0&REV0011'",
                   "                            Name: 'USB 根集线器(USB 3.0)'",
                   "                            Device Class: 'USB'",
                   "                            Manufacturer: '(标准 USB 集线器)'",
                   "                            Driver: 'USBHUB3'",
                   "                            Instance ID: 'USB\\ROOT_HUB30\\4&2B3C&0&0'",
                   "                            HWID List: [ 'USB\\ROOT_HUB30&VID8086&PID7AE0&REV0011', 'USB\\ROOT_HUB30' ]",
                   "                            Devices:",
                   "                                - Device:",
                   "                                    HWID: 'USB\\VID_27C6&PID_5395&REV_0100'",
                   "                                    Name: 'Synaptics UWP WBDI'",
                   "                                    Device Class: 'Biometric'",
                   "                                    Manufacturer: 'Synaptics'",
                   "                                    Vendor Name: 'Synaptics, Inc.'",
                   "                                    Device Name: 'Prometheus Fingerprint Reader'",
                   "                                    Instance ID: 'USB\\VID_27C6&PID_5395\\5&1A2B3C4D&0&3'",
                   "                                    HWID List: [ 'USB\\VID_27C6&PID_5395&REV_0100', 'USB\\VID_27C6&PID_5395' ]"}));
}

TEST(DeviceSections, ClassGuidAndSensorCameraStandAfterTheOlderKeys) {
  DeviceNodeFacts ir;
  ir.instanceId = "USB\\VID_30C9&PID_00A1&MI_02\\7&3A1C&0&0002";
  ir.hardwareIds = {"USB\\VID_30C9&PID_00A1&REV_0012&MI_02"};
  ir.name = "Integrated IR Camera";
  ir.deviceClass = "Camera";
  ir.manufacturer = "Microsoft";
  ir.classGuid = "{ca3e7ab9-b4c3-4ae6-8251-579ef933890f}";
  // Setting sensorCamera adds Sensor Camera: true. The parent node leaves it unset and prints no
  // such key.
  ir.sensorCamera = 1;
  DeviceNodeFacts npu;
  npu.instanceId = "PCI\\VEN_8086&DEV_B03E\\3&1&0&58";
  npu.hardwareIds = {"PCI\\VEN_8086&DEV_B03E"};
  npu.name = "Intel(R) AI Boost";
  npu.deviceClass = "ComputeAccelerator";
  npu.classGuid = "{f01a9d53-3ff6-48d2-9f97-c8a7004be10c}";
  npu.children = {ir};

  YamlWriter writer;
  AddDeviceTreeSection(writer.root, {npu});
  // Class GUID and Sensor Camera come after HWID List and before Devices, so the other keys keep
  // their places in every entry.
  EXPECT_EQ(Printed(writer),
            Lines({"    Device Tree:",
                   "        - Device:",
                   "            HWID: 'PCI\\VEN_8086&DEV_B03E'",
                   "            Name: 'Intel(R) AI Boost'",
                   "            Device Class: 'ComputeAccelerator'",
                   "            Manufacturer: '~'",
                   "            Instance ID: 'PCI\\VEN_8086&DEV_B03E\\3&1&0&58'",
                   "            HWID List: [ 'PCI\\VEN_8086&DEV_B03E' ]",
                   "            Class GUID: '{f01a9d53-3ff6-48d2-9f97-c8a7004be10c}'",
                   "            Devices:",
                   "                - Device:",
                   "                    HWID: 'USB\\VID_30C9&PID_00A1&REV_0012&MI_02'",
                   "                    Name: 'Integrated IR Camera'",
                   "                    Device Class: 'Camera'",
                   "                    Manufacturer: 'Microsoft'",
                   "                    Instance ID: 'USB\\VID_30C9&PID_00A1&MI_02\\7&3A1C&0&0002'",
                   "                    HWID List: [ 'USB\\VID_30C9&PID_00A1&REV_0012&MI_02' ]",
                   "                    Class GUID: '{ca3e7ab9-b4c3-4ae6-8251-579ef933890f}'",
                   "                    Sensor Camera: true"}));
}

// DXGI names the ACPI graphics of Windows on ARM by a vendor ID above 0xFFFF:
// four characters, not a PCI number to be cut to 16 bits.
TEST(DeviceFacts, AdaptersWithAnAcpiVendorGetTheAcpiForm) {
  // Each row gives the adapter numbers, the hardware ID FormatAdapterHardwareId must build from
  // them, and the text AdapterIdText must give for the vendor and for the device.
  struct Case {
    unsigned vendor, device, subsystem, revision;
    const char* hwid;
    const char* vendorText;
    const char* deviceText;
  } cases[] = {
      {0x4D4F4351, 0x36334330, 0, 0, "ACPI\\VEN_QCOM&DEV_0C36", "QCOM", "0C36"},  // Adreno X1-85
      {0x4D4F4351, 0x0C36, 0, 0, "ACPI\\VEN_QCOM&DEV_0C36", "QCOM", "0C36"},      // a device number
      {0x0001FFFF, 0x1234, 0, 0, "ACPI\\VEN_0001FFFF&DEV_1234", "0001FFFF", "1234"},  // no characters
      {0x1414, 0x008C, 0, 0, "PCI\\VEN_1414&DEV_008C&SUBSYS_00000000&REV_00", "1414", "008C"},
      {0xFFFF, 0xFFFF, 0, 0, "PCI\\VEN_FFFF&DEV_FFFF&SUBSYS_00000000&REV_00", "FFFF", "FFFF"},
  };
  for (const Case& c : cases) {
    // The ACPI form has only VEN_ and DEV_ parts, with no SUBSYS_ or REV_. A vendor up to 0xFFFF
    // keeps the full PCI form, even at 0xFFFF itself. The first two rows expect the same ID from
    // two different device numbers.
    EXPECT_EQ(FormatAdapterHardwareId(c.vendor, c.device, c.subsystem, c.revision), c.hwid) << std::hex << c.vendor;
    // A vendor that prints as no characters, 0x0001FFFF, is written as eight hex digits, while
    // 16-bit values keep four, so 0x008C stays 008C.
    EXPECT_EQ(AdapterIdText(c.vendor), c.vendorText) << std::hex << c.vendor;
    EXPECT_EQ(AdapterIdText(c.device), c.deviceText) << std::hex << c.device;
  }
  // The boundary is 0xFFFF: 0x10000 is taken as an ACPI vendor and 0xFFFF is not.
  EXPECT_TRUE(IsAcpiAdapterVendor(0x10000));
  EXPECT_FALSE(IsAcpiAdapterVendor(0xFFFF));
}
