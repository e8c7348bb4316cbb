/*
 * Turns each drive's raw health reads into rows of the "Health" section, and decides how each bus
 * is queried and what state a failed query reports. AddHealthSection sorts the reads by drive
 * number and writes path, bus, how the data was read, and the state. For a drive in state "Read"
 * it then decodes either the NVMe log or the ATA SMART data into summary fields, and sets the
 * state to "No SMART" when decoding yields nothing. The raw bytes always follow in hex.
 * HealthRouteForBus and FailedQueryState serve the Windows reader while it asks the drives.
 */
#include "tool/health_sections.h"

#include <algorithm>

#include "base/health_output_keys.h"
#include "base/lookup_key.h"
#include "tool/health_decoder.h"

namespace {

using namespace tool_keys;

// A field the decoder could not fill is left out, not printed as zero.
void SetKnown(YamlNode& node, ToolKey key, const MaybeNumber& n) {
  if (n.known) SetYamlUnsigned(node, key.name, n.value);
}

void AddSummary(YamlNode& row, const DiskHealthSummary& s) {
  SetKnown(row, kHealthPowerOnHours, s.powerOnHours);
  SetKnown(row, kHealthPowerCycles, s.powerCycles);
  SetKnown(row, kHealthBytesWritten, s.bytesWritten);
  // Temperature has its own flag and is written as a signed number, unlike the unsigned counters.
  if (s.hasTemperature) SetYamlNumber(row, kHealthTemperature.name, s.temperature);
  SetKnown(row, kHealthLifeLeft, s.lifeLeft);
}

// Decodes what was read; false when there is nothing to decode.
bool AddDecoded(YamlNode& row, const DiskHealthRead& d) {
  // When an NVMe log is present it takes precedence, and any ATA bytes are not decoded.
  if (!d.nvmeLog.empty()) {
    NvmeHealthLog log;
    // An all-zero log can decode but carries nothing the drive said, so it counts as undecodable
    // and the caller prints "No SMART".
    if (!DecodeNvmeHealthLog(d.nvmeLog, log) || d.nvmeLog.find_first_not_of('\0') == Text::npos) return false;
    DiskHealthSummary s = SummarizeNvmeHealth(log);
    AddSummary(row, s);
    SetYamlNumber(row, kHealthCriticalWarning.name, s.criticalWarning);
    SetKnown(row, kHealthPercentageUsed, s.percentageUsed);
    // An empty media-error text is printed as "0".
    SetYamlText(row, kHealthMediaErrors.name, s.mediaErrors.empty() ? Text("0") : s.mediaErrors);
    return true;
  }
  std::vector<AtaAttribute> attributes;
  // SMART data that is empty, cannot be decoded, or holds no attributes gives false.
  if (!DecodeAtaSmartData(d.smartData, attributes) || attributes.empty()) return false;
  ApplyAtaThresholds(d.smartThresholds, attributes);
  // Thresholds are applied before the summary, which also draws on the Device Statistics pages and
  // the sector size taken from IDENTIFY.
  DiskHealthSummary s = SummarizeAtaHealth(attributes, d.statistics, AtaLogicalSectorSize(d.identify));
  AddSummary(row, s);
  SetKnown(row, kHealthReallocated, s.reallocated);
  SetKnown(row, kHealthPending, s.pending);
  SetKnown(row, kHealthOfflineUncorrectable, s.offlineUncorrectable);
  TextList failing;
  for (int id : s.failingAttributes) failing.push_back(std::to_string(id));
  // The failing list is written even when empty; the test expects it as "[  ]".
  SetYamlList(row, kHealthFailingAttributes.name, failing);
  return true;
}

void SetHex(YamlNode& row, const Text& key, const Text& bytes) {
  if (!bytes.empty()) SetYamlText(row, key, HexUpper(bytes));
}

}  // namespace

void AddHealthSection(YamlNode& root, std::vector<DiskHealthRead> disks) {
  YamlNode& section = AddYamlChild(root, "Health");
  // The vector is a copy, so the caller's order is untouched. stable_sort keeps duplicate drive
  // numbers in their arrival order.
  std::stable_sort(disks.begin(), disks.end(),
                   [](const DiskHealthRead& a, const DiskHealthRead& b) { return a.number < b.number; });
  for (const DiskHealthRead& d : disks) {
    YamlNode& row = AddYamlRow(section, kHealthRow.name);
    SetYamlText(row, kHealthPath.name, Text(kPhysicalDrivePrefix) + std::to_string(d.number));
    SetYamlText(row, kHealthBus.name, d.bus);
    if (!d.readBy.empty()) SetYamlText(row, kHealthReadBy.name, d.readBy);
    SetYamlText(row, kHealthState.name, d.state);
    // The state is set a second time when decoding fails. A drive that was read but holds short or
    // all-zero data therefore shows "No SMART", and its bytes are still dumped below.
    if (d.state == kHealthRead && !AddDecoded(row, d)) SetYamlText(row, kHealthState.name, kHealthNoSmart);
    SetHex(row, "NVMe Log", d.nvmeLog);
    SetHex(row, "Identify", d.identify);
    SetHex(row, "SMART Data", d.smartData);
    SetHex(row, "SMART Thresholds", d.smartThresholds);
    SetHex(row, "Log Directory", d.logDirectory);
    // The std::map yields pages in ascending number, so page 0 (the list) comes first.
    for (const auto& page : d.statistics) SetHex(row, "Statistics Page " + std::to_string(page.first), page.second);
  }
}

HealthRoute HealthRouteForBus(const Text& bus) {
  if (bus == "NVMe") return kRouteNvme;
  if (bus == "SATA" || bus == "ATA") return kRouteAta;
  if (bus == "USB") return kRouteUsb;
  if (bus == "RAID") return kRouteRaid;
  return kRouteNone;
}

Text FailedQueryState(uint32_t error, HealthRoute route, unsigned windowsMajor) {
  const uint32_t kInvalidFunction = 1, kNotSupported = 50, kInvalidParameter = 87;
  // The version check comes before the error checks. Error 87 on an NVMe drive with Windows major
  // 6 gives the no-protocol-query state, not "No SMART". Error 1 gives RAID on either route.
  if (route == kRouteNvme && windowsMajor < 10) return kHealthNoProtocolQuery;
  if (error == kInvalidFunction) return kHealthRaid;
  if (error == kNotSupported || error == kInvalidParameter) return kHealthNoSmart;
  return kHealthFailed;
}
