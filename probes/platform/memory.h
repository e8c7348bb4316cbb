// Memory, chassis, BIOS and socket from the SMBIOS (and processor) output.
#pragma once
#include <vector>

#include "probes/records.h"

long long InstalledMemoryMiB(const Text& smbios);
Text MemorySlotCount(const Text& smbios);
Text ChassisType(const Text& smbios);
Text ChassisNameChinese(const Text& chassisType);
int MemoryModules(const Text& smbios, std::vector<MemoryModuleInfo>& modules);
Text ProcessorSocket(const Text& smbios, const Text& cpu);
Text BiosVersion(const Text& smbios);
Text BiosDate(const Text& smbios);
