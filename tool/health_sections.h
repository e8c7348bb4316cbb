// --health's output: what was read from each drive, decoded, with the bytes
// themselves in hex so that a recording can be decoded again later.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "base/text.h"
#include "tool/yaml_writer.h"

struct DiskHealthRead {
  int number = 0;   // N of \\.\PhysicalDriveN
  Text bus;         // "NVMe", "SATA", "USB", "RAID", ...
  Text readBy;      // how the data came: "NVMe log 02h (protocol query)", ...
  Text state;       // tool_keys::kHealthRead, kHealthUsb, ...
  Text nvmeLog;     // the 512-byte SMART / Health Information log
  Text identify;    // ATA IDENTIFY DEVICE, when read
  Text smartData, smartThresholds;  // ATA SMART READ DATA / READ THRESHOLDS
  Text logDirectory;                // ATA GP log directory (log 00h)
  std::map<int, Text> statistics;   // ATA Device Statistics pages by number (page 0: the list)
};

// "Health:" with one "- Disk:" row per drive in drive-number order. A drive
// whose data was read but cannot be decoded (short or all-zero) is
// printed as "No SMART".
void AddHealthSection(YamlNode& root, std::vector<DiskHealthRead> disks);

// How a drive on a bus is asked.
enum HealthRoute {
  kRouteNvme,  // the NVMe health log through the protocol query
  kRouteAta,   // SMART through SMART_RCV_DRIVE_DATA, statistics through the protocol query
  kRouteUsb,   // not asked
  kRouteRaid,  // not asked: the controller answers for its volume
  kRouteNone,  // a bus without SMART (SD, virtual disks, ...)
};
HealthRoute HealthRouteForBus(const Text& bus);

// The state of a drive whose first query failed with Windows error `error`
// (ERROR_INVALID_FUNCTION: a RAID or RST driver took it; an NVMe drive
// before Windows 10 has no protocol query).
Text FailedQueryState(uint32_t error, HealthRoute route, unsigned windowsMajor);
