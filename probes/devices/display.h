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

// One "        - Device:" piece of the cleaned " --pci=03" output: fills
// `adapter` (memory from `gpuText`, name from the display name table, the
// driver, vendor and model, or the description). False for a piece without a
// hardware ID, which lists no adapter.
bool ReadDisplayAdapterPiece(MachineFacts& facts, const Text& piece, const Text& gpuText, AdapterInfo& adapter);
