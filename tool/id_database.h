// The public device name lists that lie next to the tool: pci.ids and
// usb.ids. Both share one layout: a vendor line at the start of a line
// ("10de  NVIDIA Corporation"), its devices one tab in ("\t2504  GA106
// [GeForce RTX 3060]"), and below a device its subsystems (pci.ids:
// "\t\t1462 397d  name") or interfaces (usb.ids: "\t\t00  name"). Other
// sections (device classes "C 03  Display controller", and in usb.ids
// several more) start with a word at the start of a line and end the vendor
// before them. Names are returned as the file stores them (UTF-8).
#pragma once
#include <string>
#include <vector>

struct IdVendorLine {
  unsigned id = 0;
  std::size_t offset = 0;  // start of the vendor line in `text`
};

struct IdDatabase {
  std::string text;
  std::vector<IdVendorLine> vendors;   // sorted by id
  std::vector<std::size_t> classLines; // offsets of "C xx" lines
};

// Indexes a whole file once; look-ups then touch only one vendor's lines.
IdDatabase MakeIdDatabase(std::string text);

// The "Version: " line of the file header ("2023.04.10"), or "".
std::string IdDatabaseVersion(const IdDatabase& db);

std::string IdVendorName(const IdDatabase& db, unsigned vendor);
std::string IdDeviceName(const IdDatabase& db, unsigned vendor, unsigned device);
// pci.ids: the subsystem line "subvendor subdevice  name" under the device.
std::string IdSubsystemName(const IdDatabase& db, unsigned vendor, unsigned device,
                            unsigned subVendor, unsigned subDevice);
// pci.ids: class, subclass and programming interface names from the "C"
// section; each is "" when the list has none.
std::string IdClassName(const IdDatabase& db, unsigned baseClass);
std::string IdSubclassName(const IdDatabase& db, unsigned baseClass, unsigned subClass);
