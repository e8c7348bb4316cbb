// Placeholder: answers empty until this probe is written.
#include "probes/devices/network.h"

int ProbeNetworkAdapters(const Text&, std::vector<AdapterInfo>&) { return 0; }
