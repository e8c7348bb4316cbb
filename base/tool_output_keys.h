// The report tool's output as both of its sides see it: the keys Kestrix's
// probes read, written once for the tool's printers and for the probes, and
// the quoting rule of the tool's values with its reader.
//
// The tool prints a tree of nodes, four blanks per depth (tool/yaml_writer.h):
//
//   Tarnbiosinfo:                      depth 0
//       PCI:                           depth 1, 4 blanks
//           - Device:                  a list row at depth 2, 8 blanks
//               HWID: 'PCI\VEN_...'    its values at depth 3, 12 blanks
//
// A ToolKey is a key's name, as the printers pass it to the writer, and the
// blanks the probes put in front of it when they look for it: the writer's
// indentation at the key's depth where the same name also stands at other
// depths ("            Name: " of a battery, not the "Name" of the tool's
// root), or 0 where the probes take the key anywhere in a line. The tool's
// tests check that every key below is printed at the indentation given.
#pragma once
#include "base/text.h"

struct ToolKey {
  const char* name;
  int indent;  // blanks in front of the name in the probes' markers
};

// `indent` blanks and the name: "        BAT" finds the node BAT0.
Text IndentedKey(ToolKey key);
// The marker of a key's value: "            HWID: ".
Text KeyMarker(ToolKey key);
// The line of a node or of the end of a value's key: "Table:", "Memory Usage:".
Text NodeMarker(ToolKey key);
// The line of a list row: "        - Device:".
Text RowMarker(ToolKey key);

// The rest of the first line that holds `marker` (found ignoring case), up
// to its CR LF; "" when the marker is missing or no line end follows.
Text LineAfter(const Text& text, const Text& marker);
// The value of a key: LineAfter(text, KeyMarker(key)).
Text ToolValue(const Text& text, ToolKey key);

// ---- Quoting ---------------------------------------------------------------
//
// The writer prints a text value in single quotes with each quote inside
// doubled ('Tom''s Audio'), and an empty text as '~'; values never span
// lines (the writer escapes CR and LF). Numbers, booleans and ~ are bare.

// A value as the writer prints it, from text already escaped for one line.
Text QuoteToolText(const Text& escaped);
// Undoes QuoteToolText in a whole output, a block of lines or one value:
// every single-quoted run loses its quotes and each doubled quote in it
// becomes one ("Tom's Audio"); a quote left open at a line end is dropped.
// Bare text is kept, so '~' reads as ~. Text holding no doubled quote gives
// the same as deleting every quote.
Text UnquoteToolText(const Text& text);

// ---- The keys --------------------------------------------------------------

namespace tool_keys {

// The values SetYamlBool prints.
inline constexpr char kTrue[] = "true";
inline constexpr char kFalse[] = "false";

// --pci=CLASS: "PCI:" with one "- Device:" row per function.
inline constexpr ToolKey kPciDeviceRow{"Device", 8};
inline constexpr ToolKey kPciHwid{"HWID", 12};
inline constexpr ToolKey kPciVendorId{"Vendor ID", 12};
inline constexpr ToolKey kPciVendor{"Vendor", 12};
inline constexpr ToolKey kPciDevice{"Device", 12};
inline constexpr ToolKey kPciDescription{"Description", 12};
inline constexpr ToolKey kPciDriver{"Driver", 12};
inline constexpr ToolKey kPciDriverVersion{"Driver Version", 0};

// --gpu: an adapter's text runs from its PnP ID up to "Memory Usage:",
// which the printer always writes last.
inline constexpr ToolKey kGpuDeviceRow{"Device", 8};
inline constexpr ToolKey kGpuName{"Device", 12};
inline constexpr ToolKey kGpuPnpId{"PnP ID", 12};
inline constexpr ToolKey kGpuIntegrated{"Integrated GPU", 0};
inline constexpr ToolKey kGpuTotalMemory{"Total Memory", 0};
inline constexpr ToolKey kGpuMemoryUsage{"Memory Usage", 0};

// --disk: "Disks:" with one "- Disk:" row per drive, found ignoring case.
inline constexpr ToolKey kDiskRow{"Disk", 0};
inline constexpr ToolKey kDiskPath{"Path", 12};
// A drive's Path value starts with this; its number follows.
inline constexpr char kPhysicalDrivePrefix[] = "\\\\.\\PhysicalDrive";
inline constexpr ToolKey kDiskName{"HW Name", 0};
inline constexpr ToolKey kDiskSize{"Size", 0};
inline constexpr ToolKey kDiskType{"Type", 0};
inline constexpr ToolKey kDiskPartitionTable{"Partition Table", 0};
inline constexpr ToolKey kDiskSsd{"SSD", 0};

// --monitor: "Monitor:" with one "- Device:" row per present monitor (each
// distinct EDID once).
inline constexpr ToolKey kMonitorRow{"Device", 8};
inline constexpr ToolKey kMonitorHardwareId{"Hardware ID", 12};
inline constexpr ToolKey kMonitorManufacturerId{"Manufacturer ID", 12};
inline constexpr ToolKey kMonitorManufacturer{"Manufacturer", 12};
inline constexpr ToolKey kMonitorProductCode{"Product Code", 12};
inline constexpr ToolKey kMonitorName{"Name", 12};
inline constexpr ToolKey kMonitorPartNumber{"Part Number", 12};
inline constexpr ToolKey kMonitorPartNumberCut{"Part Number Cut", 12};
inline constexpr ToolKey kMonitorDiagonal{"Diagonal", 12};
inline constexpr ToolKey kMonitorResolution{"Resolution", 12};
inline constexpr ToolKey kMonitorYear{"Year", 12};
inline constexpr ToolKey kMonitorOutputTechnology{"Output Technology", 12};
// The Diagonal value ends with this unit: "14.0 inches".
inline constexpr char kInches[] = " inches";
// Output Technology values of built-in screens.
inline constexpr const char* kBuiltInOutputs[] = {"Internal", "DisplayPort Embedded", "UDI Embedded", "LVDS"};
inline constexpr char kOtherOutput[] = "Other";

// --battery: the section's own values, then one node BAT0, BAT1, ... per
// battery.
inline constexpr ToolKey kBatteryStatus{"Battery Status", 8};
inline constexpr ToolKey kBatteryLifePercentage{"Battery Life Percentage", 8};
inline constexpr ToolKey kBatteryNode{"BAT", 8};
inline constexpr ToolKey kBatteryPath{"Path", 12};
inline constexpr ToolKey kBatteryName{"Name", 12};
inline constexpr ToolKey kBatteryManufacturer{"Manufacturer", 12};
inline constexpr ToolKey kBatteryDesignedCapacity{"Designed Capacity", 12};
inline constexpr ToolKey kBatteryFullChargedCapacity{"Full Charged Capacity", 12};
inline constexpr ToolKey kBatteryCapacity{"Capacity", 12};
// IOCTL_BATTERY_QUERY_INFORMATION's CycleCount, printed only when not 0.
inline constexpr ToolKey kBatteryChargeCycles{"Charge cycles", 12};
// The unit of an absolute capacity; relative ones carry none.
inline constexpr char kMilliwattHours[] = " mWh";
// Battery Status values.
inline constexpr char kNoBattery[] = "NO BATTERY";
inline constexpr char kCharging[] = "Charging";
inline constexpr char kNotCharging[] = "Not Charging";

// --audio: one node per playback device, each with its Name.
inline constexpr ToolKey kAudioName{"Name", 12};

// --device: "- Device:" rows at every depth; readers take the keys after the
// leading blanks of a line.
inline constexpr ToolKey kTreeDeviceRow{"Device", 0};
inline constexpr ToolKey kTreeHwid{"HWID", 0};
inline constexpr ToolKey kTreeName{"Name", 0};
inline constexpr ToolKey kTreeInstanceId{"Instance ID", 0};
inline constexpr ToolKey kTreeClassGuid{"Class GUID", 0};
inline constexpr ToolKey kTreeSensorCamera{"Sensor Camera", 0};

// --cpu: one node per kind of core, "CPU<package>-<letter>", each read up to
// its Multiplier, which the printer writes after the counts.
inline constexpr ToolKey kCpuKindNode{"CPU", 8};
inline constexpr ToolKey kCpuCores{"Cores", 12};
inline constexpr ToolKey kCpuLogicalCpus{"Logical CPUs", 12};
inline constexpr ToolKey kCpuPurpose{"Purpose", 12};
inline constexpr ToolKey kCpuMultiplier{"Multiplier", 12};
// Read from the processor output when an older tool printed them; ours
// prints the socket in the SMBIOS output only.
inline constexpr ToolKey kCpuSocketType{"Socket Type", 0};
inline constexpr ToolKey kCpuSocketDesignation{"Socket Designation", 0};

// --smbios: "SMBIOS:" with one "- Table:" row per structure; readers take a
// table's text from its Description up to the next "Table:".
inline constexpr ToolKey kSmbiosTableRow{"Table", 0};
inline constexpr ToolKey kSmbiosTableType{"Table Type", 12};
inline constexpr ToolKey kSmbiosDescription{"Description", 0};
inline constexpr char kBiosInformation[] = "BIOS Information";
inline constexpr char kSystemInformation[] = "System Information";
inline constexpr char kBaseBoardInformation[] = "Base Board Information";
inline constexpr char kSystemEnclosureInformation[] = "System Enclosure Information";
inline constexpr char kProcessorInformation[] = "Processor Information";
inline constexpr char kMemoryArray[] = "Memory Array";
inline constexpr ToolKey kSmbiosManufacturer{"Manufacturer", 0};
inline constexpr ToolKey kSmbiosProductName{"Product Name", 0};
inline constexpr ToolKey kSmbiosVersion{"Version", 0};
inline constexpr ToolKey kSmbiosSerialNumber{"Serial Number", 0};
inline constexpr ToolKey kSmbiosReleaseDate{"Release Date", 0};
inline constexpr ToolKey kSmbiosChassisType{"Type", 0};
inline constexpr ToolKey kSmbiosProcessorUpgrade{"Processor Upgrade", 0};
inline constexpr ToolKey kSmbiosNumberOfSlots{"Number of Slots", 0};
inline constexpr ToolKey kSmbiosDeviceSize{"Device Size", 0};
inline constexpr ToolKey kSmbiosDeviceType{"Device Type", 0};
inline constexpr ToolKey kSmbiosSpeed{"Speed (MT/s)", 0};
inline constexpr ToolKey kSmbiosConfiguredSpeed{"Configured Memory Speed (MT/s)", 0};
inline constexpr ToolKey kSmbiosPartNumber{"Part Number", 0};
// What tells a memory module from a flash chip listed as a memory device,
// and the SPD's own maker bytes (SMBIOS 3.2 and later); a record made
// before the tool printed them simply lacks them.
inline constexpr ToolKey kSmbiosTableHandle{"Table Handle", 12};
inline constexpr ToolKey kSmbiosMemoryUse{"Use", 12};
inline constexpr ToolKey kSmbiosArrayHandle{"Physical Memory Array Handle", 12};
inline constexpr ToolKey kSmbiosModuleManufacturerId{"Module Manufacturer ID", 12};

// --sys and --uefi.
inline constexpr ToolKey kSysTpm{"TPM", 0};
inline constexpr ToolKey kUefiSecureBoot{"Secure Boot", 0};

}  // namespace tool_keys

// The name of a node of one kind of core: "CPU0-P".
Text CpuKindName(int package, const Text& letter);
// What the probes look for to find the kinds of one package: "        CPU1-".
Text CpuKindMarker(int package);
