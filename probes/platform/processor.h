// Processor facts from the processor output and the brand string.
#pragma once
#include "probes/records.h"

Text ReadCpuOutput(const Text& toolPath);
int HasWin11_24H2Instructions(const Text& cpu);
ProcessorCounts CoreCounts(const Text& cpu);
Text PurposeCode(const Text& purpose);
Text ProcessorBrand();
