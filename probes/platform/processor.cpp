// Placeholder: answers empty until this probe is written.
#include "probes/platform/processor.h"

Text ReadCpuOutput(const Text&) { return ""; }
int HasWin11_24H2Instructions(const Text&) { return 0; }
ProcessorCounts CoreCounts(const Text&) { return {}; }
Text PurposeCode(const Text&) { return ""; }
Text ProcessorBrand() { return ""; }
