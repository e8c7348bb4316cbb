// Memory, chassis, BIOS and socket facts from the SMBIOS output (and the
// processor output for the socket).
#include "probes/platform/memory.h"

#include <cctype>
#include <cstdint>

#include "data/embedded.h"
#include "base/line_map.h"
#include "base/numbers.h"
#include "base/tool_output_keys.h"
#include "probes/platform/firmware_fields.h"
#include "probes/platform/memory_makers.h"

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

// A handle as the tool prints it: "0x0003" or 3.
long long HandleNumber(const Text& value) {
  Text t = TrimBlanks(value);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    long long number = 0;
    for (size_t i = 2; i < t.size(); ++i) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0 || number > 0xFFFFFF) return -1;
      number = number * 16 + digit;
    }
    return number;
  }
  if (t.empty() || t.find_first_not_of("0123456789") != Text::npos || t.size() > 9) return -1;
  return static_cast<long long>(TextToNumber(t));
}

// A memory device that is no system memory: a flash, ROM or EEPROM chip, or
// a device of a memory array whose use is not system memory. Records made
// before the tool printed the array's use count as system memory.
bool IsSystemMemory(const Text& record, const TextList& records) {
  static const char* const kChipTypes[] = {"Flash", "ROM", "EEPROM", "EPROM", "FEPROM", "PROM"};
  const Text type = CleanFieldText(ToolValue(record, kSmbiosDeviceType));
  for (const char* chip : kChipTypes)
    if (EqualsIgnoreCase(type, chip)) return false;
  const long long array = HandleNumber(ToolValue(record, kSmbiosArrayHandle));
  if (array < 0) return true;
  const Text arrayType = KeyMarker(kSmbiosTableType) + "16\r\n";
  for (const Text& table : records) {
    if (FindText(table, arrayType, 1, true) <= 0) continue;
    if (HandleNumber(ToolValue(table, kSmbiosTableHandle)) != array) continue;
    const Text use = CleanFieldText(ToolValue(table, kSmbiosMemoryUse));
    return use.empty() || EqualsIgnoreCase(use, "System Memory");
  }
  return true;
}

// "8GB"; a module under 1 GiB in MB ("512MB"), which whole GiB would show
// as 0GB or 1GB.
Text ModuleSizeText(double bytes) {
  const long long mib = TruncateToInteger(RoundForDisplay(bytes / 1048576.0, 0));
  if (bytes > 0 && mib < 1024) return IntegerToText(mib) + "MB";
  return IntegerToText(TruncateToInteger(RoundForDisplay(bytes / 1073741824.0, 0))) + "GB";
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
  const TextList tables = SplitIgnoringCase(smbios, RowMarker(kSmbiosTableRow));
  long long slot = 0;
  for (const Text& record : MemoryDeviceRecords(smbios)) {
    // Flash chips listed as memory devices get no line and no number.
    if (!IsSystemMemory(record, tables)) continue;
    ++slot;
    Text size = ToolValue(record, kSmbiosDeviceSize);
    if (TrimBlanks(size).empty()) continue;
    MemoryModuleInfo module;
    module.moduleSize = ModuleSizeText(TextToNumber(size));
    Text part = DecodeHexPartNumber(ToolValue(record, kSmbiosPartNumber));
    if (IsAbsentField(part, FieldKind::kMemoryPart)) part.clear();
    part = CleanFieldText(part);
    Text maker = ModuleMakerName(ToolValue(record, kSmbiosManufacturer), part,
                                 ToolValue(record, kSmbiosModuleManufacturerId));
    // "TEAMGROUP-UD4-2666" names its maker already.
    if (!maker.empty() && UpperAscii(part).compare(0, maker.size(), UpperAscii(maker)) == 0) maker.clear();
    module.makerAndPart = maker.empty() || part.empty() ? maker + part : maker + " " + part;
    module.index = IntegerToText(slot);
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
  return WithoutToolNull(ToolValue(TableText(smbios, kBiosInformation), kSmbiosVersion));
}

Text BiosDate(const Text& smbios) {
  return WithoutToolNull(ToolValue(TableText(smbios, kBiosInformation), kSmbiosReleaseDate));
}
