// Memory, chassis, BIOS and socket facts from the SMBIOS output (and the
// processor output for the socket).
#include "probes/platform/memory.h"

#include <cstdint>

#include "data/embedded.h"
#include "base/line_map.h"
#include "base/numbers.h"
#include "base/tool_output_keys.h"

using namespace tool_keys;

namespace {

// The text of the first table whose description (or any value) holds
// `name`, up to the next "Table:" or, with `row`, the next "- Table:".
Text TableText(const Text& smbios, const Text& name, bool row = false) {
  return TextBetween(smbios, name, row ? RowMarker(kSmbiosTableRow) : NodeMarker(kSmbiosTableRow));
}

// Memory device records (type 17; the type line also starts types 170 to
// 179), in output order.
TextList MemoryDeviceRecords(const Text& smbios) {
  const Text memoryDevice = KeyMarker(kSmbiosTableType) + "17";
  TextList devices;
  for (const Text& record : SplitIgnoringCase(smbios, RowMarker(kSmbiosTableRow)))
    if (FindText(record, memoryDevice, 1, true) > 0) devices.push_back(record);
  return devices;
}

// The speed text of a module: " 3200MHz", or "" when no speed is known.
Text SpeedText(const Text& record) {
  Text speed = ToolValue(record, kSmbiosSpeed);
  if (TrimBlanks(speed).empty() || TrimBlanks(speed) == "0")
    speed = ToolValue(record, kSmbiosConfiguredSpeed);
  if (TrimBlanks(speed).empty()) return "";
  return " " + ReplaceText(speed, "MT/s", "", 1, -1, true) + "MHz";
}

}  // namespace

long long InstalledMemoryMiB(const Text& smbios) {
  long long total = 0;
  for (const Text& record : MemoryDeviceRecords(smbios)) {
    Text size = ToolValue(record, kSmbiosDeviceSize);
    if (size.empty()) continue;
    total = TruncateToInteger(static_cast<double>(total) + TextToNumber(size));
  }
  if (total == 0) return 0;
  long long mib = TruncateToInteger(static_cast<double>(total) / 1048576.0);
  if (mib > INT32_MAX) return INT32_MAX;
  if (mib < INT32_MIN) return INT32_MIN;
  return mib;
}

Text MemorySlotCount(const Text& smbios) {
  Text block = TableText(smbios, KeyMarker(kSmbiosDescription) + kMemoryArray, true);
  if (block.empty()) return "";
  return RemoveAllBlanks(ToolValue(block, kSmbiosNumberOfSlots));
}

Text ChassisType(const Text& smbios) {
  return ToolValue(TableText(smbios, kSystemEnclosureInformation, true), kSmbiosChassisType);
}

Text ChassisNameChinese(const Text& chassisType) { return RewriteByLineMap(chassisType, kx_chassis_names_text()); }

int MemoryModules(const Text& smbios, std::vector<MemoryModuleInfo>& modules) {
  TextList records = MemoryDeviceRecords(smbios);
  for (size_t n = 0; n < records.size(); ++n) {
    const Text& record = records[n];
    Text size = ToolValue(record, kSmbiosDeviceSize);
    if (TrimBlanks(size).empty()) continue;
    MemoryModuleInfo module;
    module.moduleSize =
        IntegerToText(TruncateToInteger(RoundForDisplay(TextToNumber(size) / 1073741824.0, 0))) +
        "GB";
    Text maker = ToolValue(record, kSmbiosManufacturer);
    Text part = ToolValue(record, kSmbiosPartNumber);
    module.makerAndPart = TrimBlanks(part).empty() ? maker : maker + " " + part;
    module.index = IntegerToText(static_cast<long long>(n + 1));
    Text type = ToolValue(record, kSmbiosDeviceType);
    module.typeAndSpeed = (TrimBlanks(type).empty() ? Text("Unknown") : type) + SpeedText(record);
    modules.push_back(module);
  }
  return CountToInt(modules.size());
}

Text ProcessorSocket(const Text& smbios, const Text& cpu) {
  Text socket = ToolValue(cpu, kCpuSocketType);
  if (socket.empty()) socket = ToolValue(cpu, kCpuSocketDesignation);
  if (socket.empty()) socket = ToolValue(TableText(smbios, kProcessorInformation), kSmbiosProcessorUpgrade);
  if (socket.empty()) socket = "Other";
  return ReplaceText(socket, "Socket ", "", 1, -1, true);
}

Text BiosVersion(const Text& smbios) {
  return ToolValue(TableText(smbios, kBiosInformation), kSmbiosVersion);
}

Text BiosDate(const Text& smbios) {
  return ToolValue(TableText(smbios, kBiosInformation), kSmbiosReleaseDate);
}
