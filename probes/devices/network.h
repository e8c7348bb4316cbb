// Network adapters.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

int ProbeNetworkAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters);
// The same from the tool's " --pci=02" output; the name table is written
// next to the tool.
int ReadNetworkAdapters(MachineFacts& facts, const Text& pciOutput, std::vector<AdapterInfo>& adapters);

// One "        - Device:" piece of the " --pci=02" output (quotes already
// undone): fills `adapter` from the network name table, the driver, or the
// vendor and device. False for a piece without a hardware ID.
bool ReadNetworkAdapterPiece(MachineFacts& facts, const Text& piece, AdapterInfo& adapter);
