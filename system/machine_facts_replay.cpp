#include "replay/machine.h"
#include "base/numbers.h"
#include "system/machine_facts.h"

// memory_mib: the recorded total physical memory, already shifted right by 20.
long long VisibleMemoryMiB() {
  return TruncateToInteger(TextToNumber(MachineValue("memory_mib", "0")));
}

// host_name is left out when the query failed; a recorded name that would
// not fit the 16-byte buffer counts as not available, as on Windows.
Text HostName() {
  Text name = MachineValue("host_name");
  return name.size() > 15 ? Text() : name;
}
