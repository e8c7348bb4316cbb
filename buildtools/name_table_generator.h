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

// Every entry of both tables, in file order (sections in the order of the
// table file, entries by database order). `overrides` holds lines
// "display|ID|name" or "network|ID|name" ('#' starts a comment line); an
// override replaces the database's name for that ID or adds the ID.
std::vector<NameTableEntry> CollectNameTableEntries(const Text& pciIds, const Text& overrides);

// The table file text: "[section]" lines and KEY=name lines, every line ended
// by CR LF. Keys are built with LookupKeyWithDigest and `keyTextDigest`.
// `display` picks the display sections (amd, nVIDIA, Intel, Others), else NET.
Text FormatNameTable(const std::vector<NameTableEntry>& entries, bool display,
                     const Text& keyTextDigest);
