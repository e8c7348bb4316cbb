// Display adapters.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeDisplayAdapters(const Text& toolPath, std::vector<AdapterInfo>& adapters);
// The same from the tool's " --pci=03" and " --gpu" output; the name table
// is written next to the tool.
int ReadDisplayAdapters(const Text& toolPath, const Text& pciOutput, const Text& gpuText,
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
// `adapter` (memory from `gpuText`, name from the table at `tablePath`, the
// driver, vendor and model, or the description). False for a piece without a
// hardware ID, which lists no adapter.
bool ReadDisplayAdapterPiece(const Text& piece, const Text& gpuText, const Text& tablePath,
                             AdapterInfo& adapter);
