// Display adapters.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

int ProbeDisplayAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters);
// The same from the tool's " --pci=03" and " --gpu" output; the name table
// is written next to the tool.
int ReadDisplayAdapters(MachineFacts& facts, const Text& pciOutput, const Text& gpuText,
                        std::vector<AdapterInfo>& adapters);
bool IsPlaceholderName(const Text& name);

// What the display and network probes read from one "        - Device:"
// piece of the tool's PCI output (quotes already undone).
struct PciPiece {
  Text hwid;
  Text vendorId;  // without blanks
  Text vendor;
  Text device;
  Text description;
  Text driver;
  Text driverVersion;
};
PciPiece ReadPciPiece(const Text& piece);
// The PCI output cut at every "        - Device:" row (the text before the
// first row is the first piece; it holds no hardware ID).
TextList PciDevicePieces(const Text& cleanOutput);

// One "        - Device:" piece of the cleaned " --pci=03" output: fills
// `adapter` (memory from `gpuText`, name from the display name table, the
// driver, vendor and model, or the description). False for a piece without a
// hardware ID, which lists no adapter.
bool ReadDisplayAdapterPiece(MachineFacts& facts, const Text& piece, const Text& gpuText, AdapterInfo& adapter);
