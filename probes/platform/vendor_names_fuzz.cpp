// Fuzzes the vendor rewrite with the built-in map on arbitrary report text.
#include <cstddef>
#include <cstdint>

#include "probes/platform/name_maps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Text map = VendorNameMap();
  (void)RewriteVendorNamesWith(Text(reinterpret_cast<const char*>(data), size), map);
  return 0;
}
