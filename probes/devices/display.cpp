/*
 * Builds the display adapter list from the tool's PCI class 03 output and its GPU output.
 * ReadDisplayAdapters unquotes the PCI text, removes " Corporation", writes the display name table
 * and turns each device piece into an AdapterInfo with ReadDisplayAdapterPiece. That function
 * takes memory from the adapter's entry in the GPU output and picks a name through a chain of
 * fallbacks. AdaptersOffPci then adds the GPU entries that matched no PCI adapter, so PCI adapters
 * always come first. IsPlaceholderName is the shared test for a value that gives no real name.
 */
#include "probes/devices/display.h"

#include "base/tool_output_keys.h"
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
  // Only the empty-or-"~" test ignores blanks; the list is compared against the name as given,
  // ignoring case only.
  Text compact = RemoveAllBlanks(name);
  if (compact.empty() || compact == "~") return true;
  for (const char* placeholder : kPlaceholders)
    if (EqualsIgnoreCase(name, placeholder)) return true;
  return false;
}

// The first piece is the text before the first row.
TextList PciDevicePieces(const Text& cleanOutput) {
  return SplitText(cleanOutput, RowMarker(tool_keys::kPciDeviceRow));
}

PciPiece ReadPciPiece(const Text& piece) {
  using namespace tool_keys;
  PciPiece fields;
  fields.hwid = ToolValue(piece, kPciHwid);
  // Blanks are removed only from the vendor ID, so TableSectionFor and the table lookup get a bare
  // hex value.
  fields.vendorId = RemoveAllBlanks(ToolValue(piece, kPciVendorId));
  fields.vendor = ToolValue(piece, kPciVendor);
  fields.device = ToolValue(piece, kPciDevice);
  fields.description = ToolValue(piece, kPciDescription);
  fields.driver = ToolValue(piece, kPciDriver);
  fields.driverVersion = ToolValue(piece, kPciDriverVersion);
  return fields;
}

namespace {

// The GPU output's entry of one adapter: from its hardware ID up to the next
// "Memory Usage:".
void ReadGpuBlock(const Text& gpuText, AdapterInfo& adapter) {
  // The block runs from the adapter's hardware ID to the next "Memory Usage:" node. If the ID is
  // not in the GPU text, memory and the integrated flag keep their defaults.
  Text block = TextBetween(gpuText, adapter.hwid, NodeMarker(tool_keys::kGpuMemoryUsage), 0);
  if (block.empty()) return;
  Text total = ToolValue(block, tool_keys::kGpuTotalMemory);
  if (!total.empty()) adapter.totalMemory = total;
  Text integrated = ToolValue(block, tool_keys::kGpuIntegrated);
  // Set only when the key is present: "true" in any case gives 1, any other value gives 0.
  if (!integrated.empty()) adapter.integrated = EqualsIgnoreCase(integrated, tool_keys::kTrue) ? 1 : 0;
}

Text TableSectionFor(const Text& vendorId) {
  // The comparison ignores case, so "10de" gives "nVIDIA"; an unlisted vendor gives "Others".
  Text upper = UpperAscii(vendorId);
  if (upper == "10DE") return "nVIDIA";
  if (upper == "1002") return "AMD";
  if (upper == "8086") return "Intel";
  return "Others";
}

// The name when neither the table nor the driver gave one: vendor and the
// model in the database's square brackets (or the whole device text).
Text VendorAndModel(const PciPiece& fields) {
  // Example: the device "Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]" gives the model "Radeon RX
  // 6800/6800 XT / 6900 XT". A device with no brackets is used whole.
  Text vendor = fields.vendor;
  if (IsPlaceholderName(vendor)) vendor = "Unknown";
  Text model = "Unknown";
  if (!IsPlaceholderName(fields.device)) {
    model = TextBetween(fields.device, "[", "]", 0);
    if (model.empty()) model = fields.device;
  }
  if (EqualsIgnoreCase(vendor, "Unknown") && EqualsIgnoreCase(model, "Unknown")) return "";
  return vendor + " " + model;
}

}  // namespace

bool ReadDisplayAdapterPiece(MachineFacts& facts, const Text& piece, const Text& gpuText, AdapterInfo& adapter) {
  // Reset first so that nothing from the caller's earlier use of `adapter` remains.
  adapter = AdapterInfo();
  const PciPiece fields = ReadPciPiece(piece);
  adapter.hwid = fields.hwid;
  // The header piece and any device without a hardware ID stop here, before any lookup.
  if (IsPlaceholderName(adapter.hwid)) return false;
  ReadGpuBlock(gpuText, adapter);
  adapter.driverVersion = fields.driverVersion;
  if (IsPlaceholderName(adapter.driverVersion)) adapter.driverVersion = "Unknown";
  // The name is taken from the first of these that is not a placeholder: the name table, then the
  // driver, then vendor and model, then the description.
  adapter.name = LookupDeviceName(facts, NameTable::kDisplay, adapter.hwid, fields.vendorId,
                                  TableSectionFor(fields.vendorId));
  // Every "[1]" in the table name is removed, wherever it appears.
  adapter.name = ReplaceAllIgnoringCase(adapter.name, "[1]", "");
  if (IsPlaceholderName(adapter.name)) adapter.name = fields.driver;
  if (IsPlaceholderName(adapter.name)) {
    Text joined = VendorAndModel(fields);
    if (!joined.empty()) adapter.name = joined;
  }
  if (IsPlaceholderName(adapter.name)) adapter.name = fields.description;
  adapter.driver = fields.driver;
  if (IsPlaceholderName(adapter.driver)) adapter.driver = fields.description;
  // If the description is also empty or "~", the driver becomes "Unknown".
  if (adapter.driver.empty() || adapter.driver == "~") adapter.driver = "Unknown";
  return true;
}

int ProbeDisplayAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters) {
  Text pciText = facts.ToolOutput(" --pci=03");
  return ReadDisplayAdapters(facts, pciText, facts.ToolOutput(" --gpu"), adapters);
}

namespace {

// "PCI\VEN_10DE&DEV_2504" of a PCI hardware ID, upper-cased; "" for another bus.
Text PciVendorAndDevice(const Text& hwid) {
  // Example: "pci\ven_10de&dev_2504&subsys_1" gives "PCI\VEN_10DE&DEV_2504". With no '&' after
  // DEV_, the whole upper-cased ID is returned.
  const Text upper = UpperAscii(TrimBlanks(hwid));
  if (upper.compare(0, 8, "PCI\\VEN_") != 0) return "";
  const size_t device = upper.find("&DEV_");
  if (device == Text::npos) return "";
  return upper.substr(0, upper.find('&', device + 1));
}

bool MatchesPciAdapter(const Text& gpuPiece, const Text& pnpId, const std::vector<AdapterInfo>& pciAdapters) {
  // Empty for an ID that is not PCI, which then matches only by a hardware ID found in the piece's
  // text.
  const Text pnpPci = PciVendorAndDevice(pnpId);
  for (const AdapterInfo& pci : pciAdapters) {
    if (FindText(gpuPiece, pci.hwid, 1, true) > 0) return true;
    if (!pnpPci.empty() && pnpPci == PciVendorAndDevice(pci.hwid)) return true;
  }
  return false;
}

}  // namespace

std::vector<AdapterInfo> AdaptersOffPci(const Text& gpuText, const std::vector<AdapterInfo>& pciAdapters) {
  using namespace tool_keys;
  std::vector<AdapterInfo> found;
  const TextList pieces = SplitText(UnquoteToolText(gpuText), RowMarker(kGpuDeviceRow));
  // Starts at 1 to skip the header piece.
  for (size_t i = 1; i < pieces.size(); ++i) {  // the text before the first row is the header
    const Text& piece = pieces[i];
    const Text pnpId = ToolValue(piece, kGpuPnpId);
    // Skips entries without a PnP ID and Microsoft's software renderer.
    if (IsPlaceholderName(pnpId) || FindText(pnpId, "VEN_1414&DEV_008C", 1, true) > 0) continue;
    if (MatchesPciAdapter(piece, pnpId, pciAdapters)) continue;
    AdapterInfo adapter;
    adapter.hwid = pnpId;
    adapter.name = ToolValue(piece, kGpuName);
    // A blank or "~" name falls back to the PnP ID.
    if (RemoveAllBlanks(adapter.name).empty() || RemoveAllBlanks(adapter.name) == "~") adapter.name = pnpId;
    adapter.driver = "Unknown";
    adapter.driverVersion = "Unknown";
    adapter.totalMemory = ToolValue(piece, kGpuTotalMemory);
    const Text integrated = ToolValue(piece, kGpuIntegrated);
    adapter.integrated = EqualsIgnoreCase(integrated, kTrue) ? 1 : 0;
    found.push_back(adapter);
  }
  return found;
}

int ReadDisplayAdapters(MachineFacts& facts, const Text& pciOutput, const Text& gpuText,
                        std::vector<AdapterInfo>& adapters) {
  Text pciText = UnquoteToolText(pciOutput);
  // Removed before parsing, so "Intel Corporation" is read as "Intel"; this changes every field in
  // the text, not only the vendor.
  pciText = ReplaceAllIgnoringCase(pciText, " Corporation", "");
  TextList pieces = PciDevicePieces(pciText);
  std::vector<AdapterInfo> pciAdapters;
  if (!pieces.empty()) {
    // The table is written before any lookup that needs it, and only when the split gives at least
    // one piece.
    facts.WriteNameTable(NameTable::kDisplay);
    for (const Text& piece : pieces) {
      AdapterInfo adapter;
      if (ReadDisplayAdapterPiece(facts, piece, gpuText, adapter)) pciAdapters.push_back(adapter);
    }
  }
  // After the PCI devices: the adapters that DXGI knows on other buses.
  std::vector<AdapterInfo> others = AdaptersOffPci(gpuText, pciAdapters);
  // Appended after what `adapters` already held; the returned count includes those earlier
  // entries.
  adapters.insert(adapters.end(), pciAdapters.begin(), pciAdapters.end());
  adapters.insert(adapters.end(), others.begin(), others.end());
  return CountToInt(adapters.size());
}
