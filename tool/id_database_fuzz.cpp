// Fuzzes the pci.ids/usb.ids reader with arbitrary files and look-ups.
#include <cstddef>
#include <cstdint>

#include "tool/id_database.h"

// Inputs under four bytes are ignored. The first four bytes give the vendor and device numbers,
// high byte first. The rest is the file text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  unsigned vendor = data[0] << 8 | data[1];
  unsigned device = data[2] << 8 | data[3];
  IdDatabase db = MakeIdDatabase(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
  (void)IdDatabaseVersion(db);
  (void)IdVendorName(db, vendor);
  (void)IdDeviceName(db, vendor, device);
  (void)IdSubsystemName(db, vendor, device, device, vendor);
  (void)IdClassName(db, data[0]);
  (void)IdSubclassName(db, data[0], data[1]);
  return 0;
}
