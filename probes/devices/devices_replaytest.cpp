// The report's graphics, network and disk sections on a recorded machine with
// two graphics adapters (named by the name table: the AMD one by device and
// revision from AMD's list), an
// Intel and a Realtek network adapter, and an NVMe and a USB disk.
#include <gtest/gtest.h>

#include "probes/devices/testdata/device_fixtures.h"
#include "replay/machine.h"
#include "app/replay_report.h"

namespace {

// Cuts one section out of the report: it finds the label after a blank line ("\r\n\r\n") and
// returns the text from the label up to the next blank line or the end. The + 4 skips the four
// separator characters. A missing label returns "<missing label>", so a failed EXPECT_EQ names the
// section.
Text Section(const Text& report, const Text& label) {
  size_t at = report.find("\r\n\r\n" + label);
  if (at == Text::npos) return "<missing " + label + ">";
  size_t end = report.find("\r\n\r\n", at + 4);
  return report.substr(at + 4, end == Text::npos ? Text::npos : end - at - 4);
}

RecordedMachine DeviceMachine() {
  RecordedMachine machine;
  // The system facts the replayed report reads: folders and a 64-bit system.
  machine.system["windows_folder"] = "C:\\Windows\\";
  machine.system["system_folder"] = "C:\\Windows\\system32\\";
  machine.system["bits"] = "64";
  // The display devices (PCI class 03). Their hardware IDs also appear in the "gpu" rows, which is
  // how each adapter gets its memory.
  machine.toolOutputs["pci-03"] = PciOutput({
      PciDeviceRow({{"HWID", "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028&REV_00"}, {"Vendor ID", "8086"},
                    {"Device ID", "3E92"}, {"Vendor", "Intel Corporation"},
                    {"Device", "CoffeeLake-S GT2 [UHD Graphics 630]"},
                    {"Description", "Intel(R) UHD Graphics 630"}, {"Driver", "Intel(R) UHD Graphics 630"},
                    {"Driver Version", "31.0.101.2111"}}),
      PciDeviceRow({{"HWID", "PCI\\VEN_1002&DEV_73BF&SUBSYS_23181002&REV_C0"}, {"Vendor ID", "1002"},
                    {"Device ID", "73BF"}, {"Vendor", "Advanced Micro Devices, Inc. [AMD/ATI]"},
                    {"Device", "Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]"},
                    {"Description", "AMD Radeon RX 6900 XT"}, {"Driver", "AMD Radeon RX 6900 XT"},
                    {"Driver Version", "31.0.21921.1000"}}),
  });
  // 1073741824 bytes is 1 GiB; 17163091968 bytes is just under 16 GiB, and the report shows it as
  // 16 GB.
  machine.toolOutputs["gpu"] = GpuOutput({
      GpuRow("Intel(R) UHD Graphics 630", "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028&REV_00", "true", "1073741824"),
      GpuRow("AMD Radeon RX 6900 XT", "PCI\\VEN_1002&DEV_73BF&SUBSYS_23181002&REV_C0", "false", "17163091968"),
  });
  // The network devices. The Realtek row's driver is "~", the tool's empty value.
  machine.toolOutputs["pci-02"] = PciOutput({
      PciDeviceRow({{"HWID", "PCI\\VEN_8086&DEV_2723&SUBSYS_00848086&REV_1A"}, {"Vendor ID", "8086"},
                    {"Vendor", "Intel Corporation"}, {"Device", "Wi-Fi 6 AX200"},
                    {"Driver", "Intel(R) Wi-Fi 6 AX200 160MHz"}}),
      PciDeviceRow({{"HWID", "PCI\\VEN_10EC&DEV_8168&SUBSYS_08691028&REV_15"}, {"Vendor ID", "10EC"},
                    {"Vendor", "Realtek Semiconductor Co., Ltd."},
                    {"Device", "RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller"},
                    {"Driver", "~"}}),
  });
  // 500107862016 bytes gives 465.8GB and 61530439680 bytes gives 57.3GB (bytes / 2^30). The USB
  // disk's name loses " USB Device", and the SSD line sets 固态 only on the NVMe disk.
  machine.toolOutputs["disk"] =
      "---\r\nTarnbiosinfo:\r\n    Disks:\r\n"
      "        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive0'\r\n"
      "            HW Name: 'Samsung SSD 970 EVO Plus 500GB'\r\n            Type: 'NVMe'\r\n"
      "            Size: 500107862016\r\n            Partition Table: 'GPT'\r\n            SSD: true\r\n"
      "            Volumes:\r\n                - Volume:\r\n                    Type: 'NTFS'\r\n"
      "        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive1'\r\n"
      "            HW Name: 'SanDisk Ultra USB 3.0 USB Device'\r\n            Type: 'USB'\r\n"
      "            Size: 61530439680\r\n            Partition Table: 'MBR'\r\n            SSD: false\r\n";
  return machine;
}

}  // namespace

TEST(DeviceSectionsReplay, TwoGpusTwoNetworkAdaptersNvmeAndUsbDisk) {
  RecordedMachine machine = DeviceMachine();
  Text report = ReplayReport(machine);
  // Both adapters are named from the generated table (the vendor name then
  // rewritten in Chinese): the AMD one by device and revision, AMD's name
  // for revision C0 of 73BF.
  EXPECT_EQ(Section(report, "显卡信息"),
            "显卡信息: 1: 英特尔 UHD Graphics 630 (1 GB)\r\n"
            "          2: AMD Radeon RX 6900 XT (16 GB)");
  // Vendor names here are in Chinese as well.
  EXPECT_EQ(Section(report, "网卡信息"),
            "网卡信息: 1: 英特尔 Wi-Fi 6 AX200NGW\r\n"
            "          2: 瑞昱 PCIe GbE Family Controller");
  // Each disk line is followed by a blank line, so Section would stop after the first disk; the
  // whole block is searched for instead. The disk numbers 1 and 2 come from PhysicalDrive0 and
  // PhysicalDrive1 plus one.
  const Text disks =
      "\r\n\r\n硬盘信息: 1: 三星 SSD 970 EVO Plus 500GB [465.8GB-NVMe-GPT-固态] \r\n\r\n"
      "          2: 闪迪 Ultra USB 3.0 [57.3GB-USB-MBR] \r\n\r\n";
  EXPECT_NE(report.find(disks), Text::npos) << "no disk section of two disks";
}
