// Network adapters.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeNetworkAdapters(const Text& toolPath, std::vector<AdapterInfo>& adapters);
