// Builds the two device name tables (GraphicsLoad.dll, NetworkLoad.dll) from
// the PCI ID database (pci.ids) at build time. See the README, "Name tables".
#pragma once
#include <vector>

#include "base/text.h"

enum class DeviceKind { kNone, kDisplay, kNetwork };

// Which table a pci.ids device belongs in, from its vendor ID (four lower-case
// hex digits, as pci.ids writes them) and its device name.
DeviceKind ClassifyDevice(const Text& vendorId, const Text& deviceName);

// The vendor's name as users know it ("NVIDIA", "Realtek", "Matrox"...).
Text ShortVendorName(const Text& vendorId, const Text& vendorName);

// The name a table gives a device (or, with `subsystem`, a subsystem) of that
// kind, with the vendor's short name in front: the model in the last square
// brackets for display devices ("GA106 [GeForce RTX 3060]" gives "NVIDIA
// GeForce RTX 3060"), the name without code names in brackets for network
// devices. "" when the database name is no marketing name (a bare chip code
// name, a laptop or board model) and the entry is better left out.
Text MarketingName(DeviceKind kind, const Text& vendorId, const Text& shortVendor,
                   const Text& databaseName, bool subsystem);

struct NameTableEntry {
  Text section;     // "amd", "nVIDIA", "Intel", "Others" or "NET"
  Text hardwareId;  // PCI\VEN_xxxx&DEV_xxxx[&SUBSYS_xxxxxxxx]
  Text name;
};

// The lists the names come from: pci.ids, AMD's amdgpu.ids (libdrm),
// NVIDIA's supported-gpus.json (the driver's documentation) and our own
// hand-kept names. An empty text stands for a list not given.
struct NameSources {
  Text pciIds;
  Text amdgpuIds;
  Text nvidiaGpus;
  Text overrides;
};

// Every entry of both tables, in file order (sections in the order of the
// table file, entries by source order). NVIDIA's list names NVIDIA devices
// (and their subsystems where it names them differently), amdgpu.ids names
// AMD devices by device and revision (PCI\VEN_1002&DEV_xxxx&REV_xx), pci.ids
// names the rest. `overrides` holds lines "display|ID|name" or
// "network|ID|name" ('#' starts a comment line); an override replaces the
// lists' name for that ID or adds the ID.
std::vector<NameTableEntry> CollectNameTableEntries(const NameSources& sources);
std::vector<NameTableEntry> CollectNameTableEntries(const Text& pciIds, const Text& overrides);

// Whether a name names a product (a model or product line: "GeForce RTX
// 3060", "Iris Xe Graphics", "Radeon 780M", "Wi-Fi 6 AX201", "I219-V") rather
// than only a chip or platform code name ("Alder Lake-P Integrated Graphics
// Controller", "AlderLake-S GT1", "Comet Lake PCH CNVi WiFi"). `name` is the
// model part, without the vendor's name in front.
bool NamesProduct(DeviceKind kind, const Text& vendorId, const Text& name);

// NVIDIA's supported-gpus.json: each chip's device ID, subsystem (both empty
// when the row names the device) and name, in file order; IDs upper case.
struct NvidiaGpuRow {
  Text deviceId;
  Text subsystemVendor;
  Text subsystemDevice;
  Text name;
};
std::vector<NvidiaGpuRow> ParseNvidiaGpus(const Text& json);

// amdgpu.ids: "73BF,\tC1,\tAMD Radeon RX 6800 XT" rows; IDs upper case.
struct AmdGpuRow {
  Text deviceId;
  Text revision;
  Text name;
};
std::vector<AmdGpuRow> ParseAmdgpuIds(const Text& text);

// The table file text: "[section]" lines and KEY=name lines, every line ended
// by CR LF. Keys are built with LookupKeyWithDigest and `keyTextDigest`.
// `display` picks the display sections (amd, nVIDIA, Intel, Others), else NET.
Text FormatNameTable(const std::vector<NameTableEntry>& entries, bool display,
                     const Text& keyTextDigest);
