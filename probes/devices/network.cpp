#include "probes/devices/network.h"

#include "probes/devices/display.h"
#include "probes/devices/name_tables.h"

namespace {
Text ValueAfter(const Text& text, const Text& key) { return TextBetween(text, key, "\r\n", 0); }
}  // namespace

bool ReadNetworkAdapterPiece(MachineFacts& facts, const Text& piece, AdapterInfo& adapter) {
  adapter = AdapterInfo();
  adapter.hwid = ValueAfter(piece, "            HWID: ");
  if (IsPlaceholderName(adapter.hwid)) return false;
  Text vendorId = RemoveAllBlanks(ValueAfter(piece, "            Vendor ID: "));
  adapter.name = LookupDeviceName(facts, NameTable::kNetwork, adapter.hwid, vendorId, "Net");
  Text driver = ValueAfter(piece, "            Driver: ");
  if (IsPlaceholderName(adapter.name)) {
    if (!IsPlaceholderName(driver)) {
      adapter.name = driver;
    } else {
      Text vendor = ValueAfter(piece, "            Vendor: ");
      if (IsPlaceholderName(vendor)) vendor = "Unknown";
      Text device = ValueAfter(piece, "            Device: ");
      if (IsPlaceholderName(device)) device = " Network controller";
      adapter.name = vendor + " " + device;
    }
  }
  adapter.driver = IsPlaceholderName(driver) ? Text("Unknown") : driver;
  return true;
}

int ProbeNetworkAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters) {
  return ReadNetworkAdapters(facts, facts.ToolOutput(" --pci=02"), adapters);
}

int ReadNetworkAdapters(MachineFacts& facts, const Text& pciOutput, std::vector<AdapterInfo>& adapters) {
  Text pciText = ReplaceText(pciOutput, "'", "");
  TextList pieces = SplitText(pciText, "        - Device:");
  if (pieces.empty()) return CountToInt(adapters.size());
  facts.WriteNameTable(NameTable::kNetwork);
  for (const Text& piece : pieces) {
    AdapterInfo adapter;
    if (ReadNetworkAdapterPiece(facts, piece, adapter)) adapters.push_back(adapter);
  }
  return CountToInt(adapters.size());
}
