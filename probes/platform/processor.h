// Processor facts from the processor output and the brand string.
#pragma once
#include "probes/records.h"
#include "system/machine_facts.h"

Text ReadCpuOutput(MachineFacts& facts);
// The same from the tool's " --cpu" output.
Text CleanCpuOutput(const Text& toolOutput);
bool HasWin11_24H2Instructions(const Text& cpu);
ProcessorCounts CoreCounts(const Text& cpu);
Text PurposeCode(const Text& purpose);

// The brand string as the report shows it: blanks trimmed, TABs made
// blanks, runs of four blanks deleted.
Text CleanProcessorBrand(const Text& brandBytes);
// The processor's brand as the report shows it.
Text ProcessorBrand(MachineFacts& facts);
