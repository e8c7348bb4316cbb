// Placeholder: answers empty until this probe is written.
#include "probes/platform/memory.h"

Text MemorySlotCount(const Text&) { return ""; }
Text ChassisType(const Text&) { return ""; }
Text ChassisNameChinese(const Text&) { return ""; }
int MemoryModules(const Text&, std::vector<MemoryModuleInfo>&) { return 0; }
Text ProcessorSocket(const Text&, const Text&) { return ""; }
Text BiosVersion(const Text&) { return ""; }
Text BiosDate(const Text&) { return ""; }
