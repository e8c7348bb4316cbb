// Physical disks.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeDisks(const Text& toolPath, std::vector<DiskInfo>& disks);
