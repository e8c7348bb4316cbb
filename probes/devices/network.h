// Network adapters.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

int ProbeNetworkAdapters(MachineFacts& facts, std::vector<AdapterInfo>& adapters);
// The same from the tool's " --pci=02" output; the name table is written
// next to the tool.
int ReadNetworkAdapters(MachineFacts& facts, const Text& pciOutput, std::vector<AdapterInfo>& adapters);

// The network adapters of the tool's device tree (" --device", quotes
// already undone) that are not PCI functions: devices of the Net setup class
// ({4d36e972-e325-11ce-bfc1-08002be10318}) whose enumerator (of the instance
// ID, else of the first hardware ID) is a hardware bus: USB, VMBUS (Hyper-V),
// SD, PCMCIA. Software enumerators (ROOT, SWD and the like: WAN miniports,
// VPN, virtual switch and Wi-Fi Direct adapters), Bluetooth's network and
// PCI (listed from " --pci=02") are left out. In tree order, named as the
// tree names them.
std::vector<AdapterInfo> NetworkAdaptersOffPci(const Text& deviceTree);
extern const char kNetClass[];

// One "        - Device:" piece of the " --pci=02" output (quotes already
// undone): fills `adapter` from the network name table, the driver, or the
// vendor and device. False for a piece without a hardware ID.
bool ReadNetworkAdapterPiece(MachineFacts& facts, const Text& piece, AdapterInfo& adapter);
