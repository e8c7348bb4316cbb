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

// The adapters of the GPU output that matched no PCI display device of
// `pciAdapters` (Hyper-V's video on its VMBus, the ACPI graphics of Windows on
// ARM, a display that the PCI listing missed), in output order: named by
// their description, with their memory. An adapter matched when its text
// holds a PCI adapter's hardware ID, or its PnP ID is a PCI ID with a PCI
// adapter's vendor and device numbers. Microsoft's software renderer
// (VEN_1414&DEV_008C) is never listed.
std::vector<AdapterInfo> AdaptersOffPci(const Text& gpuText, const std::vector<AdapterInfo>& pciAdapters);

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
