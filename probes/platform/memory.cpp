// Memory, chassis, BIOS and socket facts from the SMBIOS output (and the
// processor output for the socket).
#include "probes/platform/memory.h"

#include <cstdint>

#include "data/embedded.h"
#include "base/numbers.h"

namespace {

Text FieldValue(const Text& block, const Text& key) { return TextBetween(block, key, "\r\n"); }

// Memory device records (type 17; the type line also starts types 170 to
// 179), in output order.
TextList MemoryDeviceRecords(const Text& smbios) {
  TextList records;
  SplitAtText(smbios, "- Table:", records);
  TextList devices;
  for (const Text& record : records)
    if (FindText(record, "            Table Type: 17", 1, true) > 0) devices.push_back(record);
  return devices;
}

// The speed text of a module: " 3200MHz", or "" when no speed is known.
Text SpeedText(const Text& record) {
  Text speed = FieldValue(record, "Speed (MT/s): ");
  if (TrimBlanks(speed).empty() || TrimBlanks(speed) == "0")
    speed = FieldValue(record, "Configured Memory Speed (MT/s): ");
  if (TrimBlanks(speed).empty()) return "";
  return " " + ReplaceText(speed, "MT/s", "", 1, -1, true) + "MHz";
}

}  // namespace

long long InstalledMemoryMiB(const Text& smbios) {
  long long total = 0;
  for (const Text& record : MemoryDeviceRecords(smbios)) {
    Text size = FieldValue(record, "Device Size: ");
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
  Text block = TextBetween(smbios, "Description: Memory Array", "- Table:");
  if (block.empty()) return "";
  return RemoveAllBlanks(FieldValue(block, "Number of Slots: "));
}

Text ChassisType(const Text& smbios) {
  return FieldValue(TextBetween(smbios, "System Enclosure Information", "- Table:"), "Type: ");
}

Text ChassisNameChinese(const Text& chassisType) {
  Text running = chassisType;
  for (const Text& row : SplitText(kx_chassis_names_text(), "\r\n")) {
    TextList cells = SplitText(row, "|");
    if (cells.size() != 2) continue;
    running = ReplaceText(running, cells[0], cells[1], 1, -1, true);
  }
  return running;
}

int MemoryModules(const Text& smbios, std::vector<MemoryModuleInfo>& modules) {
  TextList records = MemoryDeviceRecords(smbios);
  for (size_t n = 0; n < records.size(); ++n) {
    const Text& record = records[n];
    Text size = FieldValue(record, "Device Size: ");
    if (TrimBlanks(size).empty()) continue;
    MemoryModuleInfo module;
    module.moduleSize =
        IntegerToText(TruncateToInteger(RoundForDisplay(TextToNumber(size) / 1073741824.0, 0))) +
        "GB";
    Text maker = FieldValue(record, "Manufacturer: ");
    Text part = FieldValue(record, "Part Number: ");
    module.makerAndPart = TrimBlanks(part).empty() ? maker : maker + " " + part;
    module.index = IntegerToText(static_cast<long long>(n + 1));
    Text type = FieldValue(record, "Device Type: ");
    module.typeAndSpeed = (TrimBlanks(type).empty() ? Text("Unknown") : type) + SpeedText(record);
    modules.push_back(module);
  }
  return CountToInt(modules.size());
}

Text ProcessorSocket(const Text& smbios, const Text& cpu) {
  Text socket = FieldValue(cpu, "Socket Type: ");
  if (socket.empty()) socket = FieldValue(cpu, "Socket Designation: ");
  if (socket.empty())
    socket = FieldValue(TextBetween(smbios, "Processor Information", "Table:"), "Processor Upgrade: ");
  if (socket.empty()) socket = "Other";
  return ReplaceText(socket, "Socket ", "", 1, -1, true);
}

Text BiosVersion(const Text& smbios) {
  return FieldValue(TextBetween(smbios, "BIOS Information", "Table:"), "Version: ");
}

Text BiosDate(const Text& smbios) {
  return FieldValue(TextBetween(smbios, "BIOS Information", "Table:"), "Release Date: ");
}
