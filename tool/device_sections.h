// The device sections of the report tool: what the Windows collectors found,
// as small records, and the procedures that print them into the YAML tree.
//
// Every text here is already in the ANSI code page (the collectors convert
// what Windows and the ID lists give). An empty text is a value that could
// not be read; the printers show it as '~' or leave the key out where a
// reader would take a placeholder for a value (sizes, percentages).
#pragma once
#include <vector>

#include "base/bytes.h"
#include "base/text.h"
#include "tool/yaml_writer.h"

// ---- PCI functions (--pci=CLASS[,CLASS]) ----

struct PciFunctionFacts {
  Text hwid;            // first hardware ID: PCI\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1
  Text vendorId;        // "10DE"
  Text deviceId;        // "2504"
  Text subsystemId;     // "397D1462" (subsystem device, then subsystem vendor)
  Text revisionId;      // "A1"
  Text vendorName;      // from pci.ids
  Text deviceName;      // from pci.ids, with the marketing name in brackets
  Text subsystemName;   // from pci.ids
  Text description;     // the device description Windows shows
  Text driver;          // the installed driver's name for the device
  Text driverVersion;
  Text driverDate;
  Text driverProvider;
  Text location;        // "PCI bus 1, device 0, function 0"
  Text classCode;       // "030000"
  Text className;       // from pci.ids: "Display controller"
  Text subclassName;    // from pci.ids: "VGA compatible controller"
};

struct PciHardwareIdParts {
  Text vendorId, deviceId, subsystemId, revisionId;  // upper-case hex, "" when absent
};

// Splits "PCI\VEN_xxxx&DEV_xxxx&SUBSYS_xxxxxxxx&REV_xx" (any letter case,
// any of the parts missing) into its numbers.
PciHardwareIdParts ParsePciHardwareId(const Text& hwid);

// The six-digit class code from a compatible-ID list ("PCI\CC_030000"), or
// the longest one given when none has six digits; "" when there is none.
Text PciClassCodeFromIds(const TextList& compatibleIds);

// Whether a class code starts with one of the comma-separated hex prefixes
// (letter case ignored, blanks around each prefix ignored). An empty filter
// or an empty prefix takes every class.
bool PciClassMatches(const Text& classCode, const Text& filter);

// The same text Windows gives a PCI function as its first hardware ID.
Text FormatPciHardwareId(unsigned vendor, unsigned device, unsigned subsystem, unsigned revision);

// HexTextValue (base/bytes.h) reads the numbers of these IDs.

// A display adapter's IDs as DXGI_ADAPTER_DESC gives them: VendorId is a
// PCI vendor number up to 0xFFFF and above it an ACPI vendor ID, four
// characters with the first in the lowest byte (0x4D4F4351 is "QCOM", the
// ACPI graphics of Windows on ARM); DeviceId is then the ACPI device ID in
// the same form ("0C36"), or a number.
bool IsAcpiAdapterVendor(unsigned vendor);
// "QCOM" of an ACPI ID's four characters; "%04X" of a number up to 0xFFFF;
// "%08X" of any other value (characters that are not letters or digits).
Text AdapterIdText(unsigned value);
// The adapter's hardware ID: FormatPciHardwareId for a PCI vendor, else the
// ACPI form Windows gives such devices ("ACPI\VEN_QCOM&DEV_0C36").
Text FormatAdapterHardwareId(unsigned vendor, unsigned device, unsigned subsystem, unsigned revision);

// The first hardware ID of the one display device, among the given first
// hardware IDs, that has the adapter's vendor and device numbers and a
// subsystem; "" when none or more than one has. For adapters whose
// subsystem and revision DXGI leaves at 0 (Wine; a device without its
// vendor's driver), so that their PnP ID still names their PCI function.
Text DisplayHardwareIdFor(const TextList& firstHardwareIds, unsigned vendor, unsigned device);

// "PCI:" with one "- Device:" row per function.
void AddPciSection(YamlNode& root, const std::vector<PciFunctionFacts>& functions);

// ---- Display adapters (--gpu) ----

struct GpuFacts {
  Text name;                 // adapter description
  Text pnpId;                // same form as the PCI hardware ID
  Text vendorId, deviceId;   // "10DE", "2504"
  int integrated = -1;       // 1 integrated, 0 discrete, -1 not known (printed false)
  int hasMemory = 0;         // the memory sizes below were read
  unsigned long long dedicatedVideoMemory = 0;
  unsigned long long dedicatedSystemMemory = 0;
  unsigned long long sharedSystemMemory = 0;
  int hasUsage = 0;          // the current use below was read
  unsigned long long usedMemory = 0;
};

// Whether a "GPU Adapter Memory" performance counter instance
// ("luid_0x00000000_0x0000D3A5_phys_0") belongs to the adapter with this
// LUID; letter case is ignored.
bool GpuCounterBelongsTo(const Text& instanceName, long luidHigh, unsigned long luidLow);

// "GPU:" with one "- Device:" row per adapter: name, PnP ID, Integrated GPU,
// the memory sizes with Total Memory, Free Memory, and Memory Usage last
// (printed always, ~ when not known: readers take an adapter's text up to it).
void AddGpuSection(YamlNode& root, const std::vector<GpuFacts>& adapters);

// ---- Physical drives (--disk=FLAGS) ----

struct VolumeFacts {
  Text path;                  // the volume name, \\?\Volume{GUID}\ form
  TextList mountPoints;       // "C:\"
  Text label;
  Text fileSystem;
  int hasSize = 0;
  unsigned long long size = 0;
  unsigned long long freeSpace = 0;
};

struct DiskFacts {
  int number = 0;             // N of \\.\PhysicalDriveN
  Text hwid;
  Text name;                  // the name Windows shows ("... USB Device" for USB drives)
  Text vendorId, productId, productRev, serialNumber;
  Text busType;               // "NVMe", "SATA", "USB", ...
  int removable = -1;         // -1: not known
  int hasSize = 0;
  unsigned long long size = 0;
  Text partitionTable;        // "GPT", "MBR", "RAW"
  int ssd = -1;               // -1: not known (printed ~, never false)
  std::vector<VolumeFacts> volumes;
};

struct DiskOptionFlags {
  int hardDrivesOnly = 0;     // HD: fixed and removable disks, no optical drives
  int noSmart = 0;            // NO-SMART: no S.M.A.R.T. data (we never read it)
};

// "NO-SMART,HD": flags in any letter case; unknown flags are ignored.
DiskOptionFlags ParseDiskFlags(const Text& argument);

// The bus name of a STORAGE_BUS_TYPE value; "" for an unknown number.
Text StorageBusName(int busType);

// Whether a drive is solid-state: an NVMe drive is; otherwise the seek
// penalty answer decides (-1 when the drive did not answer).
int DiskIsSolidState(const Text& busType, int seekPenalty);

// "Disks:" with one "- Disk:" row per drive in drive-number order; the
// drive's own keys first, then "Volumes:" with "- Volume:" rows.
void AddDiskSection(YamlNode& root, std::vector<DiskFacts> disks);

// ---- Power and batteries (--battery) ----

struct PowerFacts {
  int read = 0;                 // GetSystemPowerStatus answered
  int acLineStatus = 255;       // 0 offline, 1 online, 255 unknown
  int batteryFlag = 255;        // bits: 1 high, 2 low, 4 critical, 8 charging, 128 none; 255 unknown
  int batteryLifePercent = 255; // 0-100, 255 unknown
};

struct BatteryFacts {
  Text path;                    // device interface path
  Text name, manufacturer, serialNumber, chemistry, manufactureDate;
  int relativeCapacity = 0;     // capacities are relative, not mWh
  // Capacities in mWh (or relative units); 0xFFFFFFFF or a missing read: not known.
  int hasInformation = 0;
  unsigned long designedCapacity = 0;
  unsigned long fullChargedCapacity = 0;
  unsigned long cycleCount = 0;
  int hasStatus = 0;
  unsigned long powerState = 0;  // BATTERY_POWER_ON_LINE 1, DISCHARGING 2, CHARGING 4, CRITICAL 8
  unsigned long capacity = 0xFFFFFFFF;
  unsigned long voltage = 0xFFFFFFFF;  // mV
  long rate = 0;                 // mW, negative while discharging
};

// 'Online', 'Offline' or 'UNKNOWN'.
Text AcPowerWord(const PowerFacts& power);
// 'NO BATTERY', 'Charging', 'Not Charging' or 'UNKNOWN'.
Text BatteryStatusWord(const PowerFacts& power);
// "50000 mWh", "100" for relative units, "" when not known.
Text BatteryCapacityText(unsigned long value, int relative);

// "Battery:" with AC Power, Battery Status, Battery Life Percentage, then one
// node BAT0, BAT1, ... per battery.
void AddBatterySection(YamlNode& root, const PowerFacts& power,
                       const std::vector<BatteryFacts>& batteries);

// ---- Audio (--audio) ----

struct SoundCardFacts {
  Text hwid, description, manufacturer, driverVersion, location;
};

// "Audio:" with one node per active playback device ("0:", "1:" with its
// Name), then "Sound Cards:" with one "- Device:" row per card.
void AddAudioSection(YamlNode& root, const TextList& playbackNames,
                     const std::vector<SoundCardFacts>& cards);

// ---- Device tree (--device) ----

struct DeviceNodeFacts {
  Text instanceId;
  TextList hardwareIds;
  Text name;            // friendly name, else the device description
  Text deviceClass;
  Text manufacturer;
  Text driver;          // the service that runs the device
  Text listVendorName;  // from pci.ids or usb.ids, by the first hardware ID
  Text listDeviceName;
  Text classGuid;        // setup class GUID as Windows gives it, "{53d29ef7-...}"; "" when none
  int sensorCamera = 0;  // exposes a present KSCATEGORY_SENSOR_CAMERA interface
  std::vector<DeviceNodeFacts> children;
};

// The ID list a hardware ID is named in: 'P' for pci.ids (PCI\VEN_xxxx&DEV_xxxx),
// 'U' for usb.ids (USB\ or HID\ with VID_xxxx&PID_xxxx), 0 for neither;
// `vendor` and `device` receive the numbers (device -1 when absent).
char HardwareIdList(const Text& hwid, unsigned& vendor, int& device);

// "Device Tree:" with one "- Device:" row per top device, each device's
// children under its "Devices:". A row's keys: HWID, Name, Device Class,
// Manufacturer, Driver, Vendor Name, Device Name, Instance ID, HWID List,
// then Class GUID (when the device has a class) and "Sensor Camera: true"
// (only on devices that expose a sensor-camera interface). The last two came
// later and stand after the others, so readers of the older keys see them
// in the same form and order.
void AddDeviceTreeSection(YamlNode& root, const std::vector<DeviceNodeFacts>& topDevices);
