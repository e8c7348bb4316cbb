// Physical disks.
#pragma once
#include <vector>

#include "probes/records.h"

int ProbeDisks(const Text& toolPath, std::vector<DiskInfo>& disks);

// The disks of one " --disk=NO-SMART,HD" output, appended to `disks`; returns
// the list's length.
int ReadDisks(const Text& toolOutput, std::vector<DiskInfo>& disks);
