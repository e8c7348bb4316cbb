// Network adapters.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeNetworkAdapters(const Text& toolPath, std::vector<AdapterInfo>& adapters);
// The same from the tool's " --pci=02" output; the name table is written
// next to the tool.
int ReadNetworkAdapters(const Text& toolPath, const Text& pciOutput, std::vector<AdapterInfo>& adapters);

// One "        - Device:" piece of the " --pci=02" output (quotes already
// undone): fills `adapter` from the table at `tablePath`, the driver, or the
// vendor and device. False for a piece without a hardware ID.
bool ReadNetworkAdapterPiece(const Text& piece, const Text& tablePath, AdapterInfo& adapter);
