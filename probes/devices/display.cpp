#include "probes/devices/display.h"

#include "probes/devices/name_tables.h"

bool IsPlaceholderName(const Text& name) {
  static const char* const kPlaceholders[] = {
      "Microsoft Basic Display Adapter",
      "视频控制器",
      "3D 视频控制器",
      "视频控制器(VGA 兼容)",
      "标准 VGA 图形适配器",
      "Standard VGA Graphics Adapter",
      "Microsoft Basic Display Adapter (Low Resolution)",
      "Microsoft Basic Display Adapter (No ACPI support)",
      "显示卡",
      "VGA 兼容显示卡",
      "标准 VGA PCI 图形适配卡",
      "图形适配卡",
      "兼容图形适配卡",
      "Microsoft 基本显示适配器",
      "VGA compatible display adapter",
  };
  Text compact = RemoveAllBlanks(name);
  if (compact.empty() || compact == "~") return true;
  for (const char* placeholder : kPlaceholders)
    if (EqualsIgnoreCase(name, placeholder)) return true;
  return false;
}

namespace {

const char kDevicePrefix[] = "        - Device:";

Text ValueAfter(const Text& text, const Text& key) { return TextBetween(text, key, "\r\n", 0); }

// The GPU output's entry of one adapter: from its hardware ID up to the next
// "Memory Usage:".
void ReadGpuBlock(const Text& gpuText, AdapterInfo& adapter) {
  Text block = TextBetween(gpuText, adapter.hwid, "Memory Usage:", 0);
  if (block.empty()) return;
  Text total = ValueAfter(block, "Total Memory: ");
  if (!total.empty()) adapter.totalMemory = total;
  Text integrated = ValueAfter(block, "Integrated GPU: ");
  if (!integrated.empty()) adapter.integrated = EqualsIgnoreCase(integrated, "true") ? 1 : 0;
}

Text TableSectionFor(const Text& vendorId) {
  Text upper = UpperAscii(vendorId);
  if (upper == "10DE") return "nVIDIA";
  if (upper == "1002") return "AMD";
  if (upper == "8086") return "Intel";
  return "Others";
}

// The name when neither the table nor the driver gave one: vendor and the
// model in the database's square brackets (or the whole device text).
Text VendorAndModel(const Text& piece) {
  Text vendor = ValueAfter(piece, "            Vendor: ");
  if (IsPlaceholderName(vendor)) vendor = "Unknown";
  Text device = ValueAfter(piece, "            Device: ");
  Text model = "Unknown";
  if (!IsPlaceholderName(device)) {
    model = TextBetween(device, "[", "]", 0);
    if (model.empty()) model = device;
  }
  if (EqualsIgnoreCase(vendor, "Unknown") && EqualsIgnoreCase(model, "Unknown")) return "";
  return vendor + " " + model;
}

}  // namespace

bool ReadDisplayAdapterPiece(MachineFacts& facts, const Text& piece, const Text& gpuText, AdapterInfo& adapter) {
  adapter = AdapterInfo();
  adapter.hwid = ValueAfter(piece, "            HWID: ");
  if (IsPlaceholderName(adapter.hwid)) return false;
  ReadGpuBlock(gpuText, adapter);
  adapter.driverVersion = ValueAfter(piece, "Driver Version: ");
  if (IsPlaceholderName(adapter.driverVersion)) adapter.driverVersion = "Unknown";
  Text vendorId = RemoveAllBlanks(ValueAfter(piece, "            Vendor ID: "));
  adapter.name = LookupDeviceName(facts, NameTable::kDisplay, adapter.hwid, vendorId, TableSectionFor(vendorId));
  adapter.name = ReplaceText(adapter.name, "[1]", "", 1, -1, true);
  if (IsPlaceholderName(adapter.name)) adapter.name = ValueAfter(piece, "            Driver: ");
  if (IsPlaceholderName(adapter.name)) {
    Text joined = VendorAndModel(piece);
    if (!joined.empty()) adapter.name = joined;
  }
  if (IsPlaceholderName(adapter.name)) adapter.name = ValueAfter(piece, "            Description: ");
  adapter.driver = ValueAfter(piece, "            Driver: ");
  if (IsPlaceholderName(adapter.driver)) adapter.driver = ValueAfter(piece, "            Description: ");
  if (adapter.driver.empty() || adapter.driver == "~") adapter.driver = "Unknown";
  return true;
}

int ProbeDisplayAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters) {
  Text pciText = facts.ToolOutput(" --pci=03");
  return ReadDisplayAdapters(facts, pciText, facts.ToolOutput(" --gpu"), adapters);
}

int ReadDisplayAdapters(MachineFacts& facts, const Text& pciOutput, const Text& gpuText,
                        std::vector<AdapterInfo>& adapters) {
  Text pciText = ReplaceText(pciOutput, "'", "");
  pciText = ReplaceText(pciText, " Corporation", "", 1, -1, true);
  TextList pieces = SplitText(pciText, kDevicePrefix);
  if (pieces.empty()) return CountToInt(adapters.size());
  facts.WriteNameTable(NameTable::kDisplay);
  for (const Text& piece : pieces) {
    AdapterInfo adapter;
    if (ReadDisplayAdapterPiece(facts, piece, gpuText, adapter)) adapters.push_back(adapter);
  }
  return CountToInt(adapters.size());
}
