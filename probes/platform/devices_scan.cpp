// Audio device names, and hardware-ID matches and device classes in the
// device tree.
#include "probes/platform/devices_scan.h"

#include <string>
#include <unordered_set>

#include "base/tool_output_keys.h"

void ProbeAudioDevices(MachineFacts& facts, TextList& names) {
  ReadAudioDevices(facts.ToolOutput(" --audio"), names);
}

void ReadAudioDevices(const Text& toolOutput, TextList& names) {
  TextList found = CollectBetween(UnquoteToolText(toolOutput), KeyMarker(tool_keys::kAudioName), "\r\n");
  if (!found.empty()) RemoveDuplicateTexts(found);
  names = found;
}

int RemoveDuplicateTexts(TextList& list) {
  TextList unique;
  std::unordered_set<Text> seen;
  for (const Text& text : list)
    if (seen.insert(text).second) unique.push_back(text);
  list = unique;
  return static_cast<int>(list.size());
}

Text ReadDeviceTree(MachineFacts& facts) { return CleanDeviceTree(facts.ToolOutput(" --device")); }

Text CleanDeviceTree(const Text& toolOutput) { return UnquoteToolText(toolOutput); }

namespace {

// Whether one of the list's lines occurs in the hardware ID, ignoring case.
bool IdMatchesList(const Text& hardwareId, const TextList& lines) {
  for (const Text& line : lines)
    if (!line.empty() && FindText(hardwareId, line, 1, true) > 0) return true;
  return false;
}

// What one "- Device:" row says about the device.
struct DeviceRow {
  Text hardwareId;
  Text instanceId;
  Text classGuid;
  bool sensorCamera = false;
};

// "USB" of "USB\VID_27C6&PID_5395\UID4A8B", "" without a backslash.
Text Enumerator(const Text& id) {
  size_t slash = id.find('\\');
  return slash == Text::npos ? "" : id.substr(0, slash);
}

bool IsBusDevice(const DeviceRow& row) {
  Text enumerator = Enumerator(row.instanceId);
  if (enumerator.empty()) enumerator = Enumerator(row.hardwareId);
  return !enumerator.empty() && !EqualsIgnoreCase(enumerator, "ROOT") && !EqualsIgnoreCase(enumerator, "SWD");
}

void CountRow(const DeviceRow& row, const TextList& faceIds, DeviceClassCounts& counts) {
  if (row.sensorCamera) ++counts.sensorCameras;
  if (EqualsIgnoreCase(row.classGuid, kComputeAcceleratorClass)) ++counts.computeAccelerators;
  if (EqualsIgnoreCase(row.classGuid, kBiometricClass) && IsBusDevice(row) && !row.sensorCamera &&
      !IdMatchesList(row.hardwareId, faceIds))
    ++counts.fingerprintReaders;
}

// The value of a line that starts with `marker` ("HWID: "); false for other
// lines.
bool KeyValue(const Text& line, const Text& marker, Text& value) {
  if (line.compare(0, marker.size(), marker) != 0) return false;
  value = line.substr(marker.size());
  return true;
}

}  // namespace

const char kComputeAcceleratorClass[] = "{f01a9d53-3ff6-48d2-9f97-c8a7004be10c}";
const char kBiometricClass[] = "{53d29ef7-377c-4d14-864b-eb3a85769359}";

DeviceClassCounts CountDeviceClasses(const Text& deviceTree, const Text& faceIds) {
  const TextList faceLines = SplitText(faceIds, "\r\n");
  using namespace tool_keys;
  const Text rowLine = RowMarker(kTreeDeviceRow);
  const Text hwid = KeyMarker(kTreeHwid), instanceId = KeyMarker(kTreeInstanceId),
             classGuid = KeyMarker(kTreeClassGuid), sensorCamera = KeyMarker(kTreeSensorCamera);
  DeviceClassCounts counts;
  DeviceRow row;
  bool inRow = false;
  size_t pos = 0;
  while (pos < deviceTree.size()) {
    size_t end = deviceTree.find("\r\n", pos);
    if (end == Text::npos) end = deviceTree.size();
    size_t start = deviceTree.find_first_not_of(' ', pos);
    Text line = start < end ? deviceTree.substr(start, end - start) : Text();
    pos = end + 2;
    Text value;
    if (line == rowLine) {
      if (inRow) CountRow(row, faceLines, counts);
      row = DeviceRow();
      inRow = true;
    } else if (!inRow) {
      continue;
    } else if (KeyValue(line, hwid, value)) {
      if (row.hardwareId.empty()) row.hardwareId = value;
    } else if (KeyValue(line, instanceId, value)) {
      row.instanceId = value;
    } else if (KeyValue(line, classGuid, value)) {
      row.classGuid = value;
    } else if (KeyValue(line, sensorCamera, value)) {
      row.sensorCamera = value == kTrue;
    }
  }
  if (inRow) CountRow(row, faceLines, counts);
  return counts;
}

int CountHardwareIdMatches(const Text& idList, const Text& deviceTree) {
  TextList hardwareIds = CollectBetween(deviceTree, KeyMarker(tool_keys::kTreeHwid), "\r\n");
  if (hardwareIds.empty()) return 0;
  int count = 0;
  for (const Text& line : SplitText(idList, "\r\n")) {
    // An empty line would be "contained" in every ID and count every device.
    if (line.empty()) continue;
    for (const Text& id : hardwareIds)
      if (FindText(id, line, 1, true) > 0) ++count;
  }
  return count;
}
