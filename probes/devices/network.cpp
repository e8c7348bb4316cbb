#include "probes/devices/network.h"

#include "base/tool_output_keys.h"
#include "probes/devices/display.h"
#include "probes/devices/name_tables.h"

bool ReadNetworkAdapterPiece(MachineFacts& facts, const Text& piece, AdapterInfo& adapter) {
  adapter = AdapterInfo();
  const PciPiece fields = ReadPciPiece(piece);
  adapter.hwid = fields.hwid;
  if (IsPlaceholderName(adapter.hwid)) return false;
  adapter.name = LookupDeviceName(facts, NameTable::kNetwork, adapter.hwid, fields.vendorId, "Net");
  const Text& driver = fields.driver;
  if (IsPlaceholderName(adapter.name)) {
    if (!IsPlaceholderName(driver)) {
      adapter.name = driver;
    } else {
      Text vendor = fields.vendor;
      if (IsPlaceholderName(vendor)) vendor = "Unknown";
      Text device = fields.device;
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
  TextList pieces = PciDevicePieces(UnquoteToolText(pciOutput));
  if (pieces.empty()) return CountToInt(adapters.size());
  facts.WriteNameTable(NameTable::kNetwork);
  for (const Text& piece : pieces) {
    AdapterInfo adapter;
    if (ReadNetworkAdapterPiece(facts, piece, adapter)) adapters.push_back(adapter);
  }
  return CountToInt(adapters.size());
}
