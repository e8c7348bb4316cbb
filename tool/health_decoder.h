// Disk health data as drives return it: the NVMe SMART / Health Information
// log (log page 02h), the ATA SMART data and threshold sectors, the ATA
// Device Statistics log (GP log 04h) and the few IDENTIFY DEVICE words the
// health reader needs; and the summary the report line is made from.
//
// Pure: byte texts in, numbers out. Values are what the drive says; nothing
// here corrects a drive that misreports.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "base/text.h"

// An NVMe counter: 128 bits, least significant half first.
struct Counter128 {
  uint64_t low = 0;
  uint64_t high = 0;
};
// Decimal digits of a counter, every bit of it.
Text Counter128Text(const Counter128& value);
bool IsZero(const Counter128& value);

// A number the drive may not have given.
struct MaybeNumber {
  int known = 0;
  uint64_t value = 0;
};

const size_t kHealthSectorSize = 512;

// --- NVMe ---------------------------------------------------------------
struct NvmeHealthLog {
  unsigned criticalWarning = 0;
  unsigned compositeKelvin = 0;  // 0: not reported
  unsigned availableSpare = 0;
  unsigned spareThreshold = 0;
  unsigned percentageUsed = 0;  // may exceed 100
  Counter128 dataUnitsRead, dataUnitsWritten;  // thousands of 512-byte units
  Counter128 hostReadCommands, hostWriteCommands, controllerBusyMinutes;
  Counter128 powerCycles, powerOnHours, unsafeShutdowns, mediaErrors, errorLogEntries;
};
// False when fewer than 512 bytes were returned.
bool DecodeNvmeHealthLog(const Text& log, NvmeHealthLog& out);

// --- ATA SMART ----------------------------------------------------------
struct AtaAttribute {
  int id = 0;
  unsigned flags = 0;  // bit 0: pre-failure, bit 1: online, ...
  int value = 0;       // normalized, 1..253 on sound attributes
  int worst = 0;
  int threshold = -1;  // -1: none in the threshold sector
  uint64_t raw = 0;    // the 48-bit raw field
};
// The 30 entries of a SMART READ DATA sector, slots with ID 0 left out;
// false (and nothing) for a short sector.
bool DecodeAtaSmartData(const Text& data, std::vector<AtaAttribute>& attributes);
// Puts each attribute's threshold from a SMART READ THRESHOLDS sector.
void ApplyAtaThresholds(const Text& thresholds, std::vector<AtaAttribute>& attributes);
// The sector's own checksum: all 512 bytes add up to 0 modulo 256.
bool AtaSectorChecksumOk(const Text& sector);
const AtaAttribute* FindAtaAttribute(const std::vector<AtaAttribute>& attributes, int id);
// Attributes whose normalized value is at or below a non-zero threshold:
// the drive's own verdict that it is failing.
std::vector<int> FailingAtaAttributes(const std::vector<AtaAttribute>& attributes);

// --- ATA IDENTIFY DEVICE (256 words) -------------------------------------
// Bytes per logical sector (words 106, 117-118); 512 when not stated.
uint64_t AtaLogicalSectorSize(const Text& identify);
// SMART feature set supported (word 82 bit 0, word 83 valid).
bool AtaSmartSupported(const Text& identify);
// General Purpose Logging supported (word 84 bit 5): READ LOG EXT works.
bool AtaLogExtSupported(const Text& identify);

// --- ATA Device Statistics (log 04h) -------------------------------------
// Pages of the log directory (page 0): the numbers listed after its count,
// page 0 itself left out. Also reads the GP log directory (log 00h): the
// page count of log `log` (word `log` of the directory).
std::vector<int> DeviceStatisticsPageList(const Text& page0);
int GpLogPageCount(const Text& directory, int log);
// One statistic: the entry at `offset` of page `page` (its header names
// that page), supported and valid, its low `size` bytes.
MaybeNumber DeviceStatistic(const Text& page, int pageNumber, int offset, int size);

// Where the summary's statistics stand.
const int kStatsGeneral = 0x01;       // power-on resets 08h, hours 10h, sectors written 18h
const int kStatsTemperature = 0x05;   // current temperature 08h (signed)
const int kStatsSolidState = 0x07;    // percentage used endurance indicator 08h

// --- Summary ------------------------------------------------------------
struct DiskHealthSummary {
  MaybeNumber powerOnHours, powerCycles, bytesWritten, lifeLeft;
  int hasTemperature = 0;
  int temperature = 0;  // Celsius
  // What makes the drive's health a warning.
  unsigned criticalWarning = 0;   // NVMe
  MaybeNumber percentageUsed;     // NVMe
  Text mediaErrors;               // NVMe, decimal; "" when none counted
  MaybeNumber reallocated, pending, offlineUncorrectable;  // ATA 5, 197, 198 raw
  std::vector<int> failingAttributes;                      // ATA
};
DiskHealthSummary SummarizeNvmeHealth(const NvmeHealthLog& log);
// `statistics`: the Device Statistics pages read, by page number (may be
// empty).
DiskHealthSummary SummarizeAtaHealth(const std::vector<AtaAttribute>& attributes,
                                     const std::map<int, Text>& statistics, uint64_t logicalSectorSize);
