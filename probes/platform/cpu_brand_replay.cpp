// The recorded processor's brand bytes.
#include "probes/platform/processor.h"
#include "replay/machine.h"

Text ReadProcessorBrandBytes() {
  Text brand = MachineValue("cpu_brand");
  brand = brand.substr(0, brand.find('\0'));
  return brand.size() > 48 ? brand.substr(0, 48) : brand;
}
