// Physical disks.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

int ProbeDisks(MachineFacts& facts, std::vector<DiskInfo>& disks);

// The disks of one " --disk=NO-SMART,HD" output, appended to `disks`; returns
// the list's length.
int ReadDisks(const Text& toolOutput, std::vector<DiskInfo>& disks);
