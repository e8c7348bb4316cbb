// Display adapters.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeDisplayAdapters(const Text& toolPath, std::vector<AdapterInfo>& adapters);
bool IsPlaceholderName(const Text& name);
