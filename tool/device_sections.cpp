/*
 * Turns the records the Windows collectors fill into YAML sections, and parses and builds the
 * hardware-ID texts those collectors and printers share. Each Add*Section procedure adds one child
 * node of the root, then one row or child per record, setting keys through the YamlWriter setters
 * in a fixed order. Shared helpers do the ASCII work: Upper, TrimAscii, SplitCommas and HexAfter
 * read IDs and option arguments, and SetTextIfAny leaves out keys whose empty value a reader could
 * take for a real one. The device tree is printed by recursion, cut below depth 64.
 */
#include "tool/device_sections.h"

#include <algorithm>
#include <cstdio>

#include "base/tool_output_keys.h"

using namespace tool_keys;

namespace {

// Only ASCII letters change; other bytes of the ANSI code page pass through as they are.
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Text Upper(const Text& text) {
  Text out = text;
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool IsHexChar(char c) { return HexDigitValue(c) >= 0; }

// Only blanks and tabs are trimmed, from both ends.
Text TrimAscii(const Text& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

// The loop runs while start <= size, so a trailing comma gives a last empty part and an empty text
// gives one empty part: "a,,b" gives "a", "", "b" and "03," gives "03", "".
TextList SplitCommas(const Text& text) {
  TextList parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == Text::npos) comma = text.size();
    parts.push_back(TrimAscii(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return parts;
}

// The hex digits that follow `tag` ("VEN_") in an upper-cased hardware ID.
Text HexAfter(const Text& upperId, const Text& tag) {
  // The tag counts only at the start or right after '\' or '&', so a tag inside another word is
  // skipped: in "PCI\VEN_10DE&DEV_2504", "DEV_" is found after '&' and gives "2504". A missing
  // tag, or one followed by no hex digit, gives "".
  size_t at = upperId.find(tag);
  while (at != Text::npos && at > 0 && upperId[at - 1] != '\\' && upperId[at - 1] != '&')
    at = upperId.find(tag, at + 1);
  if (at == Text::npos) return "";
  size_t p = at + tag.size();
  size_t e = p;
  while (e < upperId.size() && IsHexChar(upperId[e])) ++e;
  return upperId.substr(p, e - p);
}

// Texts that a reader would take for a value when they are empty are left out.
void SetTextIfAny(YamlNode& node, const Text& key, const Text& value) {
  if (!value.empty()) SetYamlText(node, key, value);
}

// Two decimals and a percent sign: part 1 of whole 3 gives "33.33%". A zero whole gives "" so
// callers can leave the key out instead of dividing by zero.
Text Percent(unsigned long long part, unsigned long long whole) {
  if (whole == 0) return "";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", 100.0 * static_cast<double>(part) /
                                                     static_cast<double>(whole));
  return buffer;
}

// Name, Device Class, Manufacturer and Instance ID are printed even when empty; the driver, list
// names and class GUID only when known. "Devices:" is added before the depth check, so a node cut
// at depth 64 still shows an empty "Devices:".
void AddDeviceRow(YamlNode& parent, const DeviceNodeFacts& device, int depth) {
  YamlNode& row = AddYamlRow(parent, kTreeDeviceRow.name);
  if (!device.hardwareIds.empty()) SetYamlText(row, kTreeHwid.name, device.hardwareIds.front());
  SetYamlText(row, kTreeName.name, device.name);
  SetYamlText(row, "Device Class", device.deviceClass);
  SetYamlText(row, "Manufacturer", device.manufacturer);
  SetTextIfAny(row, "Driver", device.driver);
  SetTextIfAny(row, "Vendor Name", device.listVendorName);
  SetTextIfAny(row, "Device Name", device.listDeviceName);
  SetYamlText(row, kTreeInstanceId.name, device.instanceId);
  SetYamlList(row, "HWID List", device.hardwareIds);
  SetTextIfAny(row, kTreeClassGuid.name, device.classGuid);
  if (device.sensorCamera) SetYamlBool(row, kTreeSensorCamera.name, true);
  if (device.children.empty()) return;
  YamlNode& devices = AddYamlChild(row, "Devices");
  // Trees deeper than any real machine's are cut rather than followed
  // without end.
  if (depth >= 64) return;
  for (const DeviceNodeFacts& child : device.children) AddDeviceRow(devices, child, depth + 1);
}

}  // namespace

// ---- PCI ----

PciHardwareIdParts ParsePciHardwareId(const Text& hwid) {
  Text upper = Upper(hwid);
  PciHardwareIdParts parts;
  parts.vendorId = HexAfter(upper, "VEN_");
  parts.deviceId = HexAfter(upper, "DEV_");
  parts.subsystemId = HexAfter(upper, "SUBSYS_");
  parts.revisionId = HexAfter(upper, "REV_");
  return parts;
}

// Keeps the longest CC_ code, stops at the first with six or more digits and cuts it to six:
// {"PCI\CC_030000", "PCI\CC_0300"} gives "030000" from the first ID.
Text PciClassCodeFromIds(const TextList& compatibleIds) {
  Text best;
  for (const Text& id : compatibleIds) {
    Text code = HexAfter(Upper(id), "CC_");
    if (code.size() > best.size()) best = code;
    if (best.size() >= 6) break;
  }
  return best.substr(0, 6);
}

// A filter of only blanks, or any empty prefix after splitting (as in "03,"), accepts every class.
// Class "030000" matches filter "02, 03" through its second prefix; a prefix longer than the code
// never matches.
bool PciClassMatches(const Text& classCode, const Text& filter) {
  if (TrimAscii(filter).empty()) return true;
  Text code = Upper(classCode);
  for (const Text& prefix : SplitCommas(filter)) {
    if (prefix.empty()) return true;
    Text p = Upper(prefix);
    if (code.compare(0, p.size(), p) == 0 && code.size() >= p.size()) return true;
  }
  return false;
}

// Vendor and device are cut to 16 bits and the revision to 8; the subsystem keeps all 32 bits.
// (0x10DE, 0x2504, 0x397D1462, 0xA1) gives "PCI\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1".
Text FormatPciHardwareId(unsigned vendor, unsigned device, unsigned subsystem, unsigned revision) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "PCI\\VEN_%04X&DEV_%04X&SUBSYS_%08X&REV_%02X",
                vendor & 0xFFFFu, device & 0xFFFFu, subsystem, revision & 0xFFu);
  return buffer;
}

bool IsAcpiAdapterVendor(unsigned vendor) { return vendor > 0xFFFFu; }

// Bytes are read lowest first; one byte that is not an ASCII letter or digit makes the whole value
// print as eight hex digits.
Text AdapterIdText(unsigned value) {
  char buffer[16];
  if (value <= 0xFFFFu) {
    std::snprintf(buffer, sizeof buffer, "%04X", value);
    return buffer;
  }
  Text characters;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((value >> (8 * i)) & 0xFFu);
    bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letterOrDigit) {
      std::snprintf(buffer, sizeof buffer, "%08X", value);
      return buffer;
    }
    characters += c;
  }
  return characters;
}

// The ACPI form carries no subsystem or revision.
Text FormatAdapterHardwareId(unsigned vendor, unsigned device, unsigned subsystem, unsigned revision) {
  if (!IsAcpiAdapterVendor(vendor)) return FormatPciHardwareId(vendor, device, subsystem, revision);
  return "ACPI\\VEN_" + AdapterIdText(vendor) + "&DEV_" + AdapterIdText(device);
}

// IDs without a subsystem are skipped, and only the low 16 bits of vendor and device are compared.
// The same ID seen twice still counts as one device; two different matching IDs give "".
Text DisplayHardwareIdFor(const TextList& firstHardwareIds, unsigned vendor, unsigned device) {
  Text found;
  for (const Text& hwid : firstHardwareIds) {
    PciHardwareIdParts parts = ParsePciHardwareId(hwid);
    if (parts.vendorId.empty() || parts.deviceId.empty() || parts.subsystemId.empty()) continue;
    if (HexTextValue(parts.vendorId) != (vendor & 0xFFFFu) || HexTextValue(parts.deviceId) != (device & 0xFFFFu))
      continue;
    if (!found.empty() && found != hwid) return "";
    found = hwid;
  }
  return found;
}

// Every key down to Revision ID is printed even when empty; the pci.ids subsystem, class and
// subclass names and the driver provider only when known.
void AddPciSection(YamlNode& root, const std::vector<PciFunctionFacts>& functions) {
  YamlNode& section = AddYamlChild(root, "PCI");
  for (const PciFunctionFacts& f : functions) {
    YamlNode& row = AddYamlRow(section, kPciDeviceRow.name);
    SetYamlText(row, kPciHwid.name, f.hwid);
    SetYamlText(row, kPciVendorId.name, f.vendorId);
    SetYamlText(row, "Device ID", f.deviceId);
    SetYamlText(row, "Subsystem ID", f.subsystemId);
    SetYamlText(row, kPciVendor.name, f.vendorName);
    SetYamlText(row, kPciDevice.name, f.deviceName);
    SetYamlText(row, kPciDescription.name, f.description);
    SetYamlText(row, kPciDriver.name, f.driver);
    SetYamlText(row, kPciDriverVersion.name, f.driverVersion);
    SetYamlText(row, "Driver Date", f.driverDate);
    SetYamlText(row, "Location", f.location);
    SetYamlText(row, "Class Code", f.classCode);
    SetYamlText(row, "Revision ID", f.revisionId);
    SetTextIfAny(row, "Subsystem", f.subsystemName);
    SetTextIfAny(row, "Driver Provider", f.driverProvider);
    SetTextIfAny(row, "Class", f.className);
    SetTextIfAny(row, "Subclass", f.subclassName);
  }
}

// ---- GPU ----

bool GpuCounterBelongsTo(const Text& instanceName, long luidHigh, unsigned long luidLow) {
  // The LUID is printed in upper-case hex with eight digits per half and the instance name is
  // upper-cased: high 0 and low 0xD3A5 give "LUID_0X00000000_0X0000D3A5", which
  // "luid_0x00000000_0x0000d3a5_phys_0" matches. After the prefix the name must end or go on with
  // '_'.
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "LUID_0X%08lX_0X%08lX", static_cast<unsigned long>(luidHigh) & 0xFFFFFFFFul,
                luidLow & 0xFFFFFFFFul);
  Text name = Upper(instanceName);
  Text want = prefix;
  if (name.compare(0, want.size(), want) != 0) return false;
  return name.size() == want.size() || name[want.size()] == '_';
}

void AddGpuSection(YamlNode& root, const std::vector<GpuFacts>& adapters) {
  YamlNode& section = AddYamlChild(root, "GPU");
  for (const GpuFacts& g : adapters) {
    YamlNode& row = AddYamlRow(section, kGpuDeviceRow.name);
    SetYamlText(row, kGpuName.name, g.name);
    SetYamlText(row, kGpuPnpId.name, g.pnpId);
    SetYamlText(row, "Vendor ID", g.vendorId);
    SetYamlText(row, "Device ID", g.deviceId);
    // A not-known value (-1) prints as false.
    SetYamlBool(row, kGpuIntegrated.name, g.integrated == 1);
    if (g.hasMemory) {
      SetYamlUnsigned(row, "Dedicated Video Memory", g.dedicatedVideoMemory);
      SetYamlUnsigned(row, "Dedicated System Memory", g.dedicatedSystemMemory);
      SetYamlUnsigned(row, "Shared System Memory", g.sharedSystemMemory);
      // Total Memory repeats the dedicated video memory.
      SetYamlUnsigned(row, kGpuTotalMemory.name, g.dedicatedVideoMemory);
    }
    // Free Memory and Memory Usage need both reads and a use no larger than the dedicated memory.
    // A zero dedicated size gives an empty Percent and falls through, so Memory Usage then prints
    // as ~; the continue skips that ~ line once a usage is set.
    if (g.hasMemory && g.hasUsage && g.usedMemory <= g.dedicatedVideoMemory) {
      SetYamlUnsigned(row, "Free Memory", g.dedicatedVideoMemory - g.usedMemory);
      Text usage = Percent(g.usedMemory, g.dedicatedVideoMemory);
      if (!usage.empty()) {
        SetYamlText(row, kGpuMemoryUsage.name, usage);
        continue;
      }
    }
    SetYamlNoNumber(row, kGpuMemoryUsage.name);
  }
}

// ---- Disks ----

DiskOptionFlags ParseDiskFlags(const Text& argument) {
  DiskOptionFlags flags;
  // Flags are matched whole after trimming and upper-casing; unknown flags are ignored.
  for (const Text& part : SplitCommas(argument)) {
    Text flag = Upper(part);
    if (flag == "HD") flags.hardDrivesOnly = 1;
    if (flag == "NO-SMART") flags.noSmart = 1;
  }
  return flags;
}

Text StorageBusName(int busType) {
  // The index is the STORAGE_BUS_TYPE number; entry 0 is "" so an unknown type prints nothing.
  static const char* const kNames[] = {"",      "SCSI",  "ATAPI",  "ATA",     "1394",
                                       "SSA",   "Fibre", "USB",    "RAID",    "iSCSI",
                                       "SAS",   "SATA",  "SD",     "MMC",     "Virtual",
                                       "FileBackedVirtual", "Spaces", "NVMe", "SCM", "UFS"};
  if (busType < 0 || busType >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "";
  return kNames[busType];
}

int DiskIsSolidState(const Text& busType, int seekPenalty) {
  // The bus name decides before the seek penalty; then 0 means solid-state, 1 not, and any other
  // answer gives -1.
  if (busType == "NVMe" || busType == "SCM") return 1;
  if (seekPenalty == 0) return 1;
  if (seekPenalty == 1) return 0;
  return -1;
}

void AddDiskSection(YamlNode& root, std::vector<DiskFacts> disks) {
  // The vector is taken by value so the sort works on a copy; stable_sort keeps the collectors'
  // order among drives with the same number.
  std::stable_sort(disks.begin(), disks.end(),
                   [](const DiskFacts& a, const DiskFacts& b) { return a.number < b.number; });
  YamlNode& section = AddYamlChild(root, "Disks");
  for (const DiskFacts& d : disks) {
    YamlNode& row = AddYamlRow(section, kDiskRow.name);
    SetYamlText(row, kDiskPath.name, kPhysicalDrivePrefix + std::to_string(d.number));
    SetTextIfAny(row, "HWID", d.hwid);
    SetTextIfAny(row, kDiskName.name, d.name);
    SetTextIfAny(row, "Vendor ID", d.vendorId);
    SetTextIfAny(row, "Product ID", d.productId);
    SetTextIfAny(row, "Product Rev", d.productRev);
    SetTextIfAny(row, "Serial Number", d.serialNumber);
    SetTextIfAny(row, kDiskType.name, d.busType);
    if (d.removable >= 0) SetYamlBool(row, "Removable", d.removable == 1);
    if (d.hasSize) SetYamlUnsigned(row, kDiskSize.name, d.size);
    SetTextIfAny(row, kDiskPartitionTable.name, d.partitionTable);
    // A drive that did not tell (most USB bridges) is not said to spin.
    if (d.ssd < 0) SetYamlNoNumber(row, kDiskSsd.name);
    else SetYamlBool(row, kDiskSsd.name, d.ssd == 1);
    // "Volumes:" is added even when the drive has none.
    YamlNode& volumes = AddYamlChild(row, "Volumes");
    for (const VolumeFacts& v : d.volumes) {
      YamlNode& vrow = AddYamlRow(volumes, "Volume");
      SetYamlText(vrow, "Path", v.path);
      SetYamlText(vrow, "Label", v.label);
      SetYamlText(vrow, "File System", v.fileSystem);
      SetYamlList(vrow, "Mount Points", v.mountPoints);
      if (v.hasSize) {
        // Not "Size": readers take the first "Size: " of a disk's text as
        // the disk's own, even when the disk did not tell its size.
        SetYamlUnsigned(vrow, "Total Space", v.size);
        SetYamlUnsigned(vrow, "Free Space", v.freeSpace);
        // std::min keeps the used space from wrapping below zero when the free space is reported
        // larger than the size.
        Text usage = Percent(v.size - std::min(v.freeSpace, v.size), v.size);
        if (!usage.empty()) SetYamlText(vrow, "Usage", usage);
      }
    }
  }
}

// ---- Battery ----

Text AcPowerWord(const PowerFacts& power) {
  if (power.read && power.acLineStatus == 1) return "Online";
  if (power.read && power.acLineStatus == 0) return "Offline";
  return "UNKNOWN";
}

Text BatteryStatusWord(const PowerFacts& power) {
  // The 255 test must come before the bit tests, since 255 has the 128 (no battery) bit set.
  if (!power.read || power.batteryFlag == 255) return "UNKNOWN";
  if (power.batteryFlag & 128) return kNoBattery;
  if (power.batteryFlag & 8) return kCharging;
  return kNotCharging;
}

Text BatteryCapacityText(unsigned long value, int relative) {
  // 0xFFFFFFFF means not known and gives "", which SetTextIfAny then leaves out.
  if (value == 0xFFFFFFFFul) return "";
  Text number = std::to_string(value);
  return relative ? number : number + kMilliwattHours;
}

void AddBatterySection(YamlNode& root, const PowerFacts& power,
                       const std::vector<BatteryFacts>& batteries) {
  YamlNode& section = AddYamlChild(root, "Battery");
  SetYamlText(section, "AC Power", AcPowerWord(power));
  Text status = BatteryStatusWord(power);
  SetYamlText(section, kBatteryStatus.name, status);
  // A percentage of 255, the not-known value, fails the range test and is left out.
  if (status != kNoBattery && power.read && power.batteryLifePercent >= 0 &&
      power.batteryLifePercent <= 100)
    SetYamlText(section, kBatteryLifePercentage.name, std::to_string(power.batteryLifePercent) + "%");
  for (size_t i = 0; i < batteries.size(); ++i) {
    const BatteryFacts& b = batteries[i];
    // Nodes are named by their index: kBatteryNode.name followed by 0, 1, and so on.
    YamlNode& node = AddYamlChild(section, kBatteryNode.name + std::to_string(i));
    SetYamlText(node, kBatteryPath.name, b.path);
    SetTextIfAny(node, kBatteryName.name, b.name);
    SetTextIfAny(node, kBatteryManufacturer.name, b.manufacturer);
    SetTextIfAny(node, "Serial Number", b.serialNumber);
    if (b.hasInformation) {
      SetTextIfAny(node, kBatteryDesignedCapacity.name, BatteryCapacityText(b.designedCapacity, b.relativeCapacity));
      SetTextIfAny(node, kBatteryFullChargedCapacity.name,
                   BatteryCapacityText(b.fullChargedCapacity, b.relativeCapacity));
    }
    if (b.hasStatus) {
      SetTextIfAny(node, kBatteryCapacity.name, BatteryCapacityText(b.capacity, b.relativeCapacity));
      if (b.voltage != 0xFFFFFFFFul) SetYamlText(node, "Voltage", std::to_string(b.voltage) + " mV");
      // BATTERY_UNKNOWN_RATE is 0x80000000 as a signed value.
      if (b.rate != static_cast<long>(0x80000000ul) && !b.relativeCapacity)
        SetYamlText(node, "Rate", std::to_string(b.rate) + " mW");
      Text state;
      // Charging wins over Discharging, and Discharging over Online; Critical is added to either:
      // a state of 6 gives "Charging", 10 gives "Discharging, Critical".
      if (b.powerState & 4) state = "Charging";
      else if (b.powerState & 2) state = "Discharging";
      else if (b.powerState & 1) state = "Online";
      if (b.powerState & 8) state += state.empty() ? "Critical" : ", Critical";
      SetTextIfAny(node, "Power State", state);
    }
    if (b.hasInformation) {
      // A cycle count of 0 is left out.
      if (b.cycleCount) SetYamlUnsigned(node, kBatteryChargeCycles.name, b.cycleCount);
      SetTextIfAny(node, "Chemistry", b.chemistry);
    }
    SetTextIfAny(node, "Manufacture Date", b.manufactureDate);
  }
}

// ---- Audio ----

void AddAudioSection(YamlNode& root, const TextList& playbackNames,
                     const std::vector<SoundCardFacts>& cards) {
  YamlNode& section = AddYamlChild(root, "Audio");
  for (size_t i = 0; i < playbackNames.size(); ++i) {
    // Playback devices are keyed by their index as text, "0", "1", and so on.
    YamlNode& node = AddYamlChild(section, std::to_string(i));
    SetYamlText(node, kAudioName.name, playbackNames[i]);
  }
  // The cards carry no "Name" key: readers collect every "Name" of this
  // section as a playback device.
  YamlNode& list = AddYamlChild(section, "Sound Cards");
  for (const SoundCardFacts& c : cards) {
    YamlNode& row = AddYamlRow(list, "Device");
    SetYamlText(row, "HWID", c.hwid);
    SetYamlText(row, "Description", c.description);
    SetYamlText(row, "Manufacturer", c.manufacturer);
    SetTextIfAny(row, "Driver Version", c.driverVersion);
    SetTextIfAny(row, "Location", c.location);
  }
}

// ---- Device tree ----

char HardwareIdList(const Text& hwid, unsigned& vendor, int& device) {
  Text upper = Upper(hwid);
  Text vendorHex, deviceHex;
  char list = 0;
  if (upper.compare(0, 4, "PCI\\") == 0) {
    vendorHex = HexAfter(upper, "VEN_");
    deviceHex = HexAfter(upper, "DEV_");
    list = 'P';
  } else if (upper.compare(0, 4, "USB\\") == 0 || upper.compare(0, 4, "HID\\") == 0) {
    vendorHex = HexAfter(upper, "VID_");
    deviceHex = HexAfter(upper, "PID_");
    list = 'U';
  }
  if (vendorHex.size() != 4) return 0;
  vendor = HexTextValue(vendorHex);
  device = deviceHex.size() == 4 ? static_cast<int>(HexTextValue(deviceHex)) : -1;
  return list;
}

void AddDeviceTreeSection(YamlNode& root, const std::vector<DeviceNodeFacts>& topDevices) {
  YamlNode& section = AddYamlChild(root, "Device Tree");
  // Each top device starts at depth 0, so the 64-level cut counts from the top.
  for (const DeviceNodeFacts& device : topDevices) AddDeviceRow(section, device, 0);
}
