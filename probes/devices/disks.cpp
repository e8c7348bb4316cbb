// Placeholder: answers empty until this probe is written.
#include "probes/devices/disks.h"

int ProbeDisks(const Text&, std::vector<DiskInfo>&) { return 0; }
