// Recorded machines assembled from the tool's own device sections: the
// tool/*.txt files of tests/machines/tool2-* are exactly what Tarnbiosinfo
// prints for the facts below, so the golden reports of those machines show
// what Kestrix makes of our tool's output.
//
// After a change of the printers, rewrite the files and read the difference:
//   KX_UPDATE_GOLDEN=1 build/host/bin/kx_tool_tests --gtest_filter='DeviceMachines*'
//   KX_UPDATE_GOLDEN=1 build/host/bin/kx_tests --gtest_filter='Golden*'
//   git diff tests/machines
#include <gtest/gtest.h>

#include <functional>

#include "tests/golden_file.h"
#include "tests/test_paths.h"
#include "tool/device_sections.h"
#include "tool/yaml_writer.h"

namespace {

// The root values the tool prints before its sections on a Chinese Windows
// (11 unless told).
Text Document(const std::function<void(YamlNode&)>& addSection, const Text& ntVersion = "10.0.22631") {
  YamlWriter writer;
  SetYamlText(writer.root, "Version", "1.0.0");
  SetYamlText(writer.root, "Build", "x64");
  SetYamlText(writer.root, "NT Version", ntVersion);
  SetYamlNumber(writer.root, "Language ID", 2052);
  SetYamlNumber(writer.root, "ANSI Code Page", 936);
  SetYamlText(writer.root, "PCI ID", "2023.04.10");
  SetYamlText(writer.root, "USB ID", "2025.07.26");
  addSection(writer.root);
  return FormatYamlDocument(writer);
}

void CheckOrWrite(const Text& machine, const Text& name, const Text& document) {
  ExpectGoldenFile(SourcePath("tests/machines/" + machine + "/tool/" + name + ".txt"), document);
}

PciFunctionFacts Pci(const Text& hwid, const Text& vendorName, const Text& deviceName,
                     const Text& driver, const Text& version, const Text& location,
                     const Text& classCode) {
  PciFunctionFacts f;
  f.hwid = hwid;
  PciHardwareIdParts parts = ParsePciHardwareId(hwid);
  f.vendorId = parts.vendorId;
  f.deviceId = parts.deviceId;
  f.subsystemId = parts.subsystemId;
  f.revisionId = parts.revisionId;
  f.vendorName = vendorName;
  f.deviceName = deviceName;
  f.description = driver;
  f.driver = driver;
  f.driverVersion = version;
  f.location = location;
  f.classCode = classCode;
  return f;
}

GpuFacts Gpu(const Text& name, const Text& pnpId, int integrated, unsigned long long memory) {
  GpuFacts g;
  g.name = name;
  g.pnpId = pnpId;
  PciHardwareIdParts parts = ParsePciHardwareId(pnpId);
  g.vendorId = parts.vendorId;
  g.deviceId = parts.deviceId;
  g.integrated = integrated;
  g.hasMemory = 1;
  g.dedicatedVideoMemory = memory;
  g.sharedSystemMemory = 8379658240ull;
  return g;
}

DeviceNodeFacts Node(const Text& instanceId, const TextList& hardwareIds, const Text& name,
                     const Text& deviceClass, const Text& manufacturer,
                     std::vector<DeviceNodeFacts> children = {}) {
  DeviceNodeFacts n;
  n.instanceId = instanceId;
  n.hardwareIds = hardwareIds;
  n.name = name;
  n.deviceClass = deviceClass;
  n.manufacturer = manufacturer;
  n.children = std::move(children);
  return n;
}

VolumeFacts Volume(const Text& guid, const Text& mount, const Text& label, unsigned long long size,
                   unsigned long long freeSpace) {
  VolumeFacts v;
  v.path = "\\\\?\\Volume{" + guid + "}\\";
  if (!mount.empty()) v.mountPoints = {mount};
  v.label = label;
  v.fileSystem = "NTFS";
  v.hasSize = 1;
  v.size = size;
  v.freeSpace = freeSpace;
  return v;
}

}  // namespace

// A Core Ultra laptop: Intel graphics beside an NVIDIA card, Wi-Fi and
// Ethernet, an NVMe drive and a USB stick, two batteries while charging,
// Realtek sound, and an NPU and a Goodix fingerprint reader in its tree.
TEST(DeviceMachines, HybridLaptop) {
  const Text machine = "tool2-hybrid-laptop";
  std::vector<PciFunctionFacts> display = {
      Pci("PCI\\VEN_8086&DEV_7D55&SUBSYS_3E0817AA&REV_08", "Intel Corporation", "",
          "Intel(R) Arc(TM) Graphics", "31.0.101.5186", "PCI 总线 0、设备 2、功能 0", "030000"),
      Pci("PCI\\VEN_10DE&DEV_28E0&SUBSYS_3E0817AA&REV_A1", "NVIDIA Corporation", "",
          "NVIDIA GeForce RTX 4060 Laptop GPU", "31.0.15.5222", "PCI 总线 1、设备 0、功能 0", "030200")};
  CheckOrWrite(machine, "pci-03", Document([&](YamlNode& root) { AddPciSection(root, display); }));

  std::vector<GpuFacts> gpus = {
      Gpu("Intel(R) Arc(TM) Graphics", display[0].hwid, 1, 134217728ull),
      Gpu("NVIDIA GeForce RTX 4060 Laptop GPU", display[1].hwid, 0, 8321499136ull)};
  gpus[1].hasUsage = 1;
  gpus[1].usedMemory = 1073741824ull;
  CheckOrWrite(machine, "gpu", Document([&](YamlNode& root) { AddGpuSection(root, gpus); }));

  std::vector<PciFunctionFacts> network = {
      Pci("PCI\\VEN_8086&DEV_7E40&SUBSYS_00908086&REV_20", "Intel Corporation", "",
          "Intel(R) Wi-Fi 6E AX211 160MHz", "23.40.0.4", "PCI 总线 0、设备 20、功能 3", "028000"),
      Pci("PCI\\VEN_10EC&DEV_8168&SUBSYS_3E0817AA&REV_15", "Realtek Semiconductor Co., Ltd.",
          "RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller",
          "Realtek PCIe GbE Family Controller", "10.68.815.2023", "PCI 总线 44、设备 0、功能 0",
          "020000")};
  CheckOrWrite(machine, "pci-02", Document([&](YamlNode& root) { AddPciSection(root, network); }));

  DiskFacts nvme;
  nvme.number = 0;
  nvme.hwid = "SCSI\\DiskNVMe____SAMSUNG_MZVL41T0HBLB-00BL7_4L2QEXA7";
  nvme.name = "SAMSUNG MZVL41T0HBLB-00BL7";
  nvme.productId = "SAMSUNG MZVL41T0HBLB-00BL7";
  nvme.productRev = "4L2QEXA7";
  nvme.serialNumber = "0025_3881_4140_5A2C.";
  nvme.busType = "NVMe";
  nvme.removable = 0;
  nvme.hasSize = 1;
  nvme.size = 1024209543168ull;
  nvme.partitionTable = "GPT";
  nvme.ssd = 1;
  nvme.volumes = {Volume("8a3c0f5e-2d1b-4c7a-9e6f-0b1d2c3e4f50", "", "SYSTEM", 272629760ull, 230686720ull),
                  Volume("5f0e1d2c-3b4a-4958-8776-a5b4c3d2e1f0", "C:\\", "Windows", 511101104128ull,
                         201326592000ull),
                  Volume("6a1f2e3d-4c5b-4a69-8887-b6c5d4e3f201", "D:\\", "数据", 511101104128ull,
                         409600000000ull)};
  DiskFacts stick;
  stick.number = 1;
  stick.hwid = "USBSTOR\\DiskSanDisk_Ultra___________1.00";
  stick.name = "SanDisk Ultra USB Device";
  stick.vendorId = "SanDisk";
  stick.productId = "Ultra";
  stick.productRev = "1.00";
  stick.busType = "USB";
  stick.removable = 1;
  stick.hasSize = 1;
  stick.size = 61530439680ull;
  stick.partitionTable = "MBR";
  stick.ssd = -1;
  stick.volumes = {Volume("0c9d8e7f-0000-0000-0000-100000000000", "E:\\", "U盘", 61513662464ull,
                          52613349376ull)};
  stick.volumes[0].fileSystem = "exFAT";
  CheckOrWrite(machine, "disk", Document([&](YamlNode& root) { AddDiskSection(root, {nvme, stick}); }));

  PowerFacts power;
  power.read = 1;
  power.acLineStatus = 1;
  power.batteryFlag = 1 | 8;
  power.batteryLifePercent = 87;
  BatteryFacts main;
  main.path = "\\\\?\\acpi#pnp0c0a#1#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}";
  main.name = "5B10W51867";
  main.manufacturer = "SMP";
  main.chemistry = "LiP";
  main.hasInformation = 1;
  main.designedCapacity = 57000;
  main.fullChargedCapacity = 52140;
  main.cycleCount = 96;
  main.hasStatus = 1;
  main.powerState = 1 | 4;
  main.capacity = 45360;
  main.voltage = 17214;
  main.rate = 24318;
  BatteryFacts second = main;
  second.path = "\\\\?\\acpi#pnp0c0a#2#{72631e54-78a4-11d0-bcf7-00aa00b7b32a}";
  second.name = "副电池 L21M3PD1";
  second.manufacturer = "Sunwoda";
  second.designedCapacity = 23000;
  second.fullChargedCapacity = 22110;
  second.capacity = 19240;
  CheckOrWrite(machine, "battery",
               Document([&](YamlNode& root) { AddBatterySection(root, power, {main, second}); }));

  SoundCardFacts realtek;
  realtek.hwid = "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0287&SUBSYS_17AA3E08&REV_1000";
  realtek.description = "Realtek(R) Audio";
  realtek.manufacturer = "Realtek";
  realtek.driverVersion = "6.0.9549.1";
  SoundCardFacts nvidia;
  nvidia.hwid = "HDAUDIO\\FUNC_01&VEN_10DE&DEV_00A6&SUBSYS_10DE0000&REV_1001";
  nvidia.description = "NVIDIA High Definition Audio";
  nvidia.manufacturer = "NVIDIA";
  CheckOrWrite(machine, "audio", Document([&](YamlNode& root) {
                 AddAudioSection(root,
                                 {"扬声器 (Realtek(R) Audio)", "DELL U2723QE (NVIDIA High Definition Audio)",
                                  "扬声器 (Realtek(R) Audio)"},
                                 {realtek, nvidia});
               }));

  DeviceNodeFacts fingerprint =
      Node("USB\\VID_27C6&PID_5395\\UID4A8B3C2D", {"USB\\VID_27C6&PID_5395&REV_0100", "USB\\VID_27C6&PID_5395"},
           "Goodix MOC Fingerprint", "Biometric", "Goodix");
  fingerprint.listVendorName = "Shenzhen Goodix Technology Co.,Ltd.";
  fingerprint.listDeviceName = "Fingerprint Reader";
  DeviceNodeFacts hub = Node("USB\\ROOT_HUB30\\4&2A3B4C5D&0&0",
                             {"USB\\ROOT_HUB30&VID8086&PIDA71E&REV0000", "USB\\ROOT_HUB30"},
                             "USB 根集线器(USB 3.0)", "USB", "(标准 USB 集线器)", {fingerprint});
  DeviceNodeFacts xhci = Node("PCI\\VEN_8086&DEV_7EC0&SUBSYS_3E0817AA&REV_20\\3&11583659&0&68",
                              {"PCI\\VEN_8086&DEV_7EC0&SUBSYS_3E0817AA&REV_20", "PCI\\VEN_8086&DEV_7EC0"},
                              "Intel(R) USB 3.20 可扩展主机控制器 - 1.20 (Microsoft)", "USB",
                              "Generic USB xHCI Host Controller", {hub});
  DeviceNodeFacts npu = Node("PCI\\VEN_8086&DEV_7D1D&SUBSYS_3E0817AA&REV_04\\3&11583659&0&58",
                             {"PCI\\VEN_8086&DEV_7D1D&SUBSYS_3E0817AA&REV_04", "PCI\\VEN_8086&DEV_7D1D"},
                             "Intel(R) AI Boost", "ComputeAccelerator", "Intel Corporation");
  npu.listVendorName = "Intel Corporation";
  DeviceNodeFacts igpu = Node("PCI\\VEN_8086&DEV_7D55&SUBSYS_3E0817AA&REV_08\\3&11583659&0&10",
                              {"PCI\\VEN_8086&DEV_7D55&SUBSYS_3E0817AA&REV_08", "PCI\\VEN_8086&DEV_7D55"},
                              "Intel(R) Arc(TM) Graphics", "Display", "Intel Corporation");
  DeviceNodeFacts pciBus = Node("ACPI\\PNP0A08\\0", {"ACPI\\PNP0A08", "*PNP0A08"}, "PCI Express 根复合体",
                                "System", "(标准系统设备)", {igpu, npu, xhci});
  DeviceNodeFacts acpi = Node("ROOT\\ACPI_HAL\\0000", {"acpiapic"}, "基于 x64 的 ACPI 电脑", "Computer",
                              "(标准计算机)", {pciBus});
  DeviceNodeFacts root = Node("HTREE\\ROOT\\0", {}, "", "", "", {acpi});
  CheckOrWrite(machine, "device", Document([&](YamlNode& root_) { AddDeviceTreeSection(root_, {root}); }));
}

// A desktop: an AMD card with its driver and an NVIDIA card without one,
// Realtek 2.5G Ethernet, a hard disk and a SATA SSD, no battery, and no
// NPU, fingerprint or face hardware.
TEST(DeviceMachines, DesktopWithoutBattery) {
  const Text machine = "tool2-desktop";
  std::vector<PciFunctionFacts> display = {
      Pci("PCI\\VEN_1002&DEV_73FF&SUBSYS_E4451DA2&REV_C7", "Advanced Micro Devices, Inc. [AMD/ATI]",
          "Navi 23 [Radeon RX 6600/6600 XT/6600M]", "AMD Radeon RX 6600", "31.0.24027.1012",
          "PCI 总线 3、设备 0、功能 0", "030000"),
      Pci("PCI\\VEN_10DE&DEV_1C82&SUBSYS_86131043&REV_A1", "NVIDIA Corporation",
          "GP107 [GeForce GTX 1050 Ti]", "Microsoft 基本显示适配器", "10.0.19041.3636",
          "PCI 总线 4、设备 0、功能 0", "030000")};
  display[1].description = "Microsoft 基本显示适配器";
  CheckOrWrite(machine, "pci-03", Document([&](YamlNode& root) { AddPciSection(root, display); }));
  CheckOrWrite(machine, "gpu", Document([&](YamlNode& root) {
                 AddGpuSection(root, {Gpu("AMD Radeon RX 6600", display[0].hwid, 0, 8573157376ull)});
               }));

  std::vector<PciFunctionFacts> network = {
      Pci("PCI\\VEN_10EC&DEV_8125&SUBSYS_86771043&REV_05", "Realtek Semiconductor Co., Ltd.",
          "RTL8125 2.5GbE Controller", "", "", "PCI 总线 5、设备 0、功能 0", "020000")};
  CheckOrWrite(machine, "pci-02", Document([&](YamlNode& root) { AddPciSection(root, network); }));

  DiskFacts hdd;
  hdd.number = 1;
  hdd.hwid = "IDE\\DiskWDC_WD10EZEX-08WN4A0_____________________01.01A01";
  hdd.name = "WDC WD10EZEX-08WN4A0";
  hdd.productId = "WDC WD10EZEX-08WN4A0";
  hdd.busType = "SATA";
  hdd.removable = 0;
  hdd.hasSize = 1;
  hdd.size = 1000202273280ull;
  hdd.partitionTable = "MBR";
  hdd.ssd = 0;
  hdd.volumes = {Volume("1b2c3d4e-0000-0000-0000-100000000000", "E:\\", "仓库", 1000202240000ull,
                        300000000000ull)};
  DiskFacts ssd;
  ssd.number = 0;
  ssd.hwid = "IDE\\DiskKINGSTON_SA400S37240G___________________SBFKB1H5";
  ssd.name = "KINGSTON SA400S37240G";
  ssd.productId = "KINGSTON SA400S37240G";
  ssd.busType = "SATA";
  ssd.removable = 0;
  ssd.hasSize = 1;
  ssd.size = 240054796800ull;
  ssd.partitionTable = "GPT";
  ssd.ssd = 1;
  ssd.volumes = {Volume("2c3d4e5f-1111-2222-3333-444455556666", "C:\\", "", 239431618560ull,
                        80000000000ull)};
  CheckOrWrite(machine, "disk", Document([&](YamlNode& root) { AddDiskSection(root, {hdd, ssd}); }));

  PowerFacts power;
  power.read = 1;
  power.acLineStatus = 1;
  power.batteryFlag = 128;
  power.batteryLifePercent = 255;
  CheckOrWrite(machine, "battery", Document([&](YamlNode& root) { AddBatterySection(root, power, {}); }));

  SoundCardFacts realtek;
  realtek.hwid = "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0897&SUBSYS_10438797&REV_1003";
  realtek.description = "Realtek High Definition Audio";
  realtek.manufacturer = "Realtek";
  CheckOrWrite(machine, "audio", Document([&](YamlNode& root) {
                 AddAudioSection(root,
                                 {"扬声器 (Realtek High Definition Audio)",
                                  "Realtek Digital Output (Realtek High Definition Audio)"},
                                 {realtek});
               }));

  DeviceNodeFacts keyboard = Node("HID\\VID_046D&PID_C31C&MI_00\\7&2F1B2C3D&0&0000",
                                  {"HID\\VID_046D&PID_C31C&REV_6400&MI_00", "HID\\VID_046D&PID_C31C&MI_00"},
                                  "HID Keyboard Device", "Keyboard", "(标准键盘)");
  DeviceNodeFacts gpu = Node("PCI\\VEN_1002&DEV_73FF&SUBSYS_E4451DA2&REV_C7\\6&1A2B3C4D&0&00000019",
                             {"PCI\\VEN_1002&DEV_73FF&SUBSYS_E4451DA2&REV_C7"}, "AMD Radeon RX 6600",
                             "Display", "Advanced Micro Devices, Inc.");
  DeviceNodeFacts pciBus = Node("ACPI\\PNP0A08\\0", {"ACPI\\PNP0A08", "*PNP0A08"}, "PCI Express 根复合体",
                                "System", "(标准系统设备)", {gpu, keyboard});
  DeviceNodeFacts root = Node("HTREE\\ROOT\\0", {}, "", "", "", {pciBus});
  CheckOrWrite(machine, "device", Document([&](YamlNode& root_) { AddDeviceTreeSection(root_, {root}); }));
}

// Names with an apostrophe, which the tool prints with the quote doubled
// ('Tom''s Audio'): the report shows them as Windows gave them.
TEST(DeviceMachines, NamesWithApostrophes) {
  const Text machine = "tool2-apostrophes";
  // IDs in no name table: the report names the devices by their drivers.
  std::vector<PciFunctionFacts> display = {
      Pci("PCI\\VEN_F00D&DEV_0001&SUBSYS_0001F00D&REV_01", "O'Brien Labs", "", "Tom's Display Adapter",
          "1.0.0.1", "PCI 总线 1、设备 0、功能 0", "030000")};
  CheckOrWrite(machine, "pci-03", Document([&](YamlNode& root) { AddPciSection(root, display); }));
  std::vector<PciFunctionFacts> network = {
      Pci("PCI\\VEN_F00D&DEV_0002&SUBSYS_0002F00D&REV_01", "O'Brien Labs", "", "Tom's Ethernet Controller",
          "2.0.0.2", "PCI 总线 2、设备 0、功能 0", "020000")};
  CheckOrWrite(machine, "pci-02", Document([&](YamlNode& root) { AddPciSection(root, network); }));
  SoundCardFacts card;
  card.hwid = "HDAUDIO\\FUNC_01&VEN_F00D&DEV_0003&SUBSYS_F00D0003&REV_1000";
  card.description = "Tom's Audio";
  card.manufacturer = "O'Brien Labs";
  CheckOrWrite(machine, "audio", Document([&](YamlNode& root) {
                 AddAudioSection(root, {"扬声器 (Tom's Audio)", "Tom's ''Quoted'' Output"}, {card});
               }));
}

// ---- Hardware that only its device class or interface names ----
//
// The machines below carry only their device trees: NPU, fingerprint and face
// hardware whose IDs are in none of the report's lists, found by the setup
// class (ComputeAccelerator, Biometric) and the sensor-camera interface.

namespace {

const char kBiometricClass[] = "{53d29ef7-377c-4d14-864b-eb3a85769359}";
const char kComputeAcceleratorClass[] = "{f01a9d53-3ff6-48d2-9f97-c8a7004be10c}";
const char kCameraClass[] = "{ca3e7ab9-b4c3-4ae6-8251-579ef933890f}";
const char kSystemClass[] = "{4d36e97d-e325-11ce-bfc1-08002be10318}";
const char kUsbClass[] = "{36fc9e60-c465-11cf-8056-444553540000}";

DeviceNodeFacts WithClass(DeviceNodeFacts node, const Text& classGuid) {
  node.classGuid = classGuid;
  return node;
}

// Panther Lake's NPU: an ID newer than the NPU list.
DeviceNodeFacts UnlistedNpu() {
  return WithClass(Node("PCI\\VEN_8086&DEV_B03E&SUBSYS_0C421028&REV_04\\3&11583659&0&58",
                        {"PCI\\VEN_8086&DEV_B03E&SUBSYS_0C421028&REV_04", "PCI\\VEN_8086&DEV_B03E"},
                        "Intel(R) AI Boost", "ComputeAccelerator", "Intel Corporation"),
                   kComputeAcceleratorClass);
}

// A Windows Hello IR camera (the infrared function of a composite webcam)
// that registers a sensor-camera interface.
DeviceNodeFacts UnlistedIrCamera() {
  DeviceNodeFacts ir = WithClass(Node("USB\\VID_30C9&PID_00A1&MI_02\\7&2C4E5A1&0&0002",
                                      {"USB\\VID_30C9&PID_00A1&REV_0012&MI_02", "USB\\VID_30C9&PID_00A1&MI_02"},
                                      "Integrated IR Camera", "Camera", "Microsoft"),
                                 kCameraClass);
  ir.listVendorName = "Luxvisions Innotech Limited";
  ir.sensorCamera = 1;
  return ir;
}

DeviceNodeFacts Webcam() {
  DeviceNodeFacts rgb = WithClass(Node("USB\\VID_30C9&PID_00A1&MI_00\\7&2C4E5A1&0&0000",
                                       {"USB\\VID_30C9&PID_00A1&REV_0012&MI_00", "USB\\VID_30C9&PID_00A1&MI_00"},
                                       "Integrated Camera", "Camera", "Microsoft"),
                                  kCameraClass);
  rgb.listVendorName = "Luxvisions Innotech Limited";
  return rgb;
}

// A USB Wi-Fi stick, and a USB Ethernet adapter whose driver gave it no name.
DeviceNodeFacts UsbWifiStick() {
  return WithClass(Node("USB\\VID_0BDA&PID_8179\\00E04C0001", {"USB\\VID_0BDA&PID_8179&REV_0000", "USB\\VID_0BDA&PID_8179"},
                        "Realtek RTL8188EU Wireless LAN 802.11n USB 2.0 Network Adapter", "Net",
                        "Realtek Semiconductor Corp."),
                   "{4d36e972-e325-11ce-bfc1-08002be10318}");
}

DeviceNodeFacts UnnamedUsbEthernet() {
  return WithClass(Node("USB\\VID_0B95&PID_1790\\000EC6A1B2C3", {"USB\\VID_0B95&PID_1790&REV_0100", "USB\\VID_0B95&PID_1790"},
                        "", "Net", ""),
                   "{4d36e972-e325-11ce-bfc1-08002be10318}");
}

// A FocalTech ID that neither libfprint nor usb.ids lists.
DeviceNodeFacts UnlistedFingerprintReader() {
  return WithClass(Node("USB\\VID_2808&PID_A6F0\\6&1B2C3D4E&0&4",
                        {"USB\\VID_2808&PID_A6F0&REV_0100", "USB\\VID_2808&PID_A6F0"},
                        "FocalTech Fingerprint Device", "Biometric", "FocalTech"),
                   kBiometricClass);
}

// Windows creates it for Windows Hello face sign-in, with or without a face
// camera; it is a root-enumerated software device, not hardware.
DeviceNodeFacts HelloFaceSoftwareDevice() {
  return WithClass(Node("ROOT\\WINDOWSHELLOFACESOFTWAREDRIVER\\0000", {"ROOT\\WindowsHelloFaceSoftwareDriver"},
                        "Windows Hello Face Software Device", "Biometric", "Microsoft"),
                   kBiometricClass);
}

// The tree of a laptop: the USB devices under a root hub and the xHCI
// controller, the PCI devices and the root-enumerated ones beside them.
Text LaptopTree(std::vector<DeviceNodeFacts> usbDevices, std::vector<DeviceNodeFacts> pciDevices,
                std::vector<DeviceNodeFacts> rootDevices, const Text& ntVersion = "10.0.26100") {
  DeviceNodeFacts hub = WithClass(Node("USB\\ROOT_HUB30\\4&2A3B4C5D&0&0",
                                       {"USB\\ROOT_HUB30&VID8086&PIDE37D&REV0000", "USB\\ROOT_HUB30"},
                                       "USB 根集线器(USB 3.0)", "USB", "(标准 USB 集线器)", std::move(usbDevices)),
                                  kUsbClass);
  DeviceNodeFacts xhci = WithClass(Node("PCI\\VEN_8086&DEV_E37D&SUBSYS_0C421028&REV_10\\3&11583659&0&68",
                                        {"PCI\\VEN_8086&DEV_E37D&SUBSYS_0C421028&REV_10", "PCI\\VEN_8086&DEV_E37D"},
                                        "Intel(R) USB 3.20 可扩展主机控制器 - 1.20 (Microsoft)", "USB",
                                        "Generic USB xHCI Host Controller", {hub}),
                                   kUsbClass);
  pciDevices.insert(pciDevices.begin(), xhci);
  DeviceNodeFacts pciBus = WithClass(Node("ACPI\\PNP0A08\\0", {"ACPI\\PNP0A08", "*PNP0A08"}, "PCI Express 根复合体",
                                          "System", "(标准系统设备)", std::move(pciDevices)),
                                     kSystemClass);
  DeviceNodeFacts acpi = WithClass(Node("ROOT\\ACPI_HAL\\0000", {"acpiapic"}, "基于 x64 的 ACPI 电脑",
                                        "Computer", "(标准计算机)", {pciBus}),
                                   "{4d36e966-e325-11ce-bfc1-08002be10318}");
  rootDevices.insert(rootDevices.begin(), acpi);
  DeviceNodeFacts swd = WithClass(Node("SWD\\MSRRAS\\MS_SSTPMINIPORT", {"MS_SSTPMINIPORT"}, "WAN Miniport (SSTP)",
                                       "Net", "Microsoft"),
                                  "{4d36e972-e325-11ce-bfc1-08002be10318}");
  rootDevices.push_back(swd);
  DeviceNodeFacts root = Node("HTREE\\ROOT\\0", {}, "", "", "", std::move(rootDevices));
  return Document([&](YamlNode& root_) { AddDeviceTreeSection(root_, {root}); }, ntVersion);
}

}  // namespace

// A face camera and an NPU with unlisted IDs, no fingerprint reader: the face
// note and the AI note.
TEST(DeviceMachines, UnlistedFaceCameraAndNpu) {
  CheckOrWrite("tool2-unlisted-face-npu", "device",
               LaptopTree({Webcam(), UnlistedIrCamera()}, {UnlistedNpu()}, {HelloFaceSoftwareDevice()}));
}

// An unlisted fingerprint reader beside the face camera: the fingerprint note
// alone.
TEST(DeviceMachines, UnlistedFingerprintReader) {
  CheckOrWrite("tool2-unlisted-fingerprint", "device",
               LaptopTree({UnlistedFingerprintReader(), Webcam(), UnlistedIrCamera()}, {},
                          {HelloFaceSoftwareDevice()}));
}

// Windows Hello's face software device in the Biometric class and an ordinary
// webcam: no note.
TEST(DeviceMachines, HelloFaceSoftwareDeviceAlone) {
  CheckOrWrite("tool2-hello-face-software", "device", LaptopTree({Webcam()}, {}, {HelloFaceSoftwareDevice()}));
}

// Every kind of unlisted hardware on Windows 8.1: the scans are not asked.
// The network adapters off PCI are listed on every Windows: a USB Wi-Fi
// stick, and a USB Ethernet adapter without a name, named by its ID.
TEST(DeviceMachines, UnlistedHardwareOnWindows81) {
  CheckOrWrite("tool2-win81-unlisted", "device",
               LaptopTree({UnlistedFingerprintReader(), Webcam(), UnlistedIrCamera(), UsbWifiStick(),
                           UnnamedUsbEthernet()},
                          {UnlistedNpu()}, {HelloFaceSoftwareDevice()}, "6.3.9600"));
}

// A rescue WinPE on a mini PC with an AMD APU: no vendor driver at all, so the
// graphics run on Microsoft's basic display driver and the network cards have
// none. pci.ids knows the APU's graphics only by its code name ("Phoenix1"):
// the name comes from AMD's list by device and revision.
TEST(DeviceMachines, WinPeOnAnApuWithoutDrivers) {
  const Text machine = "tool2-winpe-apu";
  std::vector<PciFunctionFacts> display = {
      Pci("PCI\\VEN_1002&DEV_15BF&SUBSYS_0B821043&REV_C4", "Advanced Micro Devices, Inc. [AMD/ATI]", "Phoenix1",
          "Microsoft Basic Display Adapter", "10.0.19041.1", "PCI 总线 101、设备 0、功能 0", "030000")};
  CheckOrWrite(machine, "pci-03", Document([&](YamlNode& root) { AddPciSection(root, display); }, "10.0.19041"));
  CheckOrWrite(machine, "gpu", Document([&](YamlNode& root) {
                 AddGpuSection(root, {Gpu("Microsoft Basic Display Adapter", display[0].hwid, 1, 0)});
               }, "10.0.19041"));
  std::vector<PciFunctionFacts> network = {
      Pci("PCI\\VEN_10EC&DEV_8125&SUBSYS_88671043&REV_05", "Realtek Semiconductor Co., Ltd.",
          "RTL8125 2.5GbE Controller", "", "", "PCI 总线 2、设备 0、功能 0", "020000"),
      Pci("PCI\\VEN_14C3&DEV_0616&SUBSYS_E0CD105B&REV_00", "MEDIATEK Corp.",
          "MT7922 802.11ax PCI Express Wireless Network Adapter", "", "", "PCI 总线 3、设备 0、功能 0", "028000")};
  CheckOrWrite(machine, "pci-02", Document([&](YamlNode& root) { AddPciSection(root, network); }, "10.0.19041"));
}
