// Fuzzes the machine.ini reader: any bytes either parse or give an error
// that names a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "replay/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordedMachine machine;
  Text error;
  bool ok = ParseMachineIni(Text(reinterpret_cast<const char*>(data), size), machine, error);
  if (!ok && (error.empty() || error[0] < '1' || error[0] > '9')) std::abort();
  return 0;
}
