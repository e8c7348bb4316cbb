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

const char kNetClass[] = "{4d36e972-e325-11ce-bfc1-08002be10318}";

namespace {

// What one "- Device:" row of the tree says.
struct TreeRow {
  Text hardwareId;
  Text name;
  Text instanceId;
  Text classGuid;
};

// "USB" of "USB\VID_0B95&PID_1790\00E04C680001", "" without a backslash.
Text Enumerator(const Text& id) {
  size_t slash = id.find('\\');
  return slash == Text::npos ? "" : id.substr(0, slash);
}

bool IsNetworkAdapterOffPci(const TreeRow& row) {
  if (!EqualsIgnoreCase(TrimBlanks(row.classGuid), kNetClass)) return false;
  Text enumerator = Enumerator(row.instanceId);
  if (enumerator.empty()) enumerator = Enumerator(row.hardwareId);
  for (const char* bus : {"USB", "VMBUS", "SD", "PCMCIA"})
    if (EqualsIgnoreCase(enumerator, bus)) return true;
  return false;
}

void AddIfNetworkAdapter(const TreeRow& row, std::vector<AdapterInfo>& adapters) {
  if (!IsNetworkAdapterOffPci(row)) return;
  AdapterInfo adapter;
  adapter.hwid = row.hardwareId.empty() ? row.instanceId : row.hardwareId;
  adapter.name = IsPlaceholderName(row.name) ? adapter.hwid : row.name;
  adapter.driver = "Unknown";
  adapters.push_back(adapter);
}

}  // namespace

std::vector<AdapterInfo> NetworkAdaptersOffPci(const Text& deviceTree) {
  using namespace tool_keys;
  const Text rowLine = RowMarker(kTreeDeviceRow);
  const Text hwid = KeyMarker(kTreeHwid), name = KeyMarker(kTreeName), instanceId = KeyMarker(kTreeInstanceId),
             classGuid = KeyMarker(kTreeClassGuid);
  std::vector<AdapterInfo> adapters;
  TreeRow row;
  bool inRow = false;
  for (const Text& rawLine : SplitText(deviceTree, "\r\n")) {
    const size_t start = rawLine.find_first_not_of(' ');
    const Text line = start == Text::npos ? Text() : rawLine.substr(start);
    auto valueOf = [&line](const Text& marker, Text& value) {
      if (line.compare(0, marker.size(), marker) != 0) return false;
      value = line.substr(marker.size());
      return true;
    };
    Text value;
    if (line == rowLine) {
      if (inRow) AddIfNetworkAdapter(row, adapters);
      row = TreeRow();
      inRow = true;
    } else if (!inRow) {
      continue;
    } else if (valueOf(hwid, value)) {
      if (row.hardwareId.empty()) row.hardwareId = value;
    } else if (valueOf(name, value)) {
      row.name = value;
    } else if (valueOf(instanceId, value)) {
      row.instanceId = value;
    } else if (valueOf(classGuid, value)) {
      row.classGuid = value;
    }
  }
  if (inRow) AddIfNetworkAdapter(row, adapters);
  return adapters;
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
