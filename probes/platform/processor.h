// Processor facts from the processor output and the brand string.
#pragma once
#include "probes/records.h"
#include "system/machine_facts.h"

Text ReadCpuOutput(MachineFacts& facts);
// The same from the tool's " --cpu" output.
Text CleanCpuOutput(const Text& toolOutput);
bool HasWin11_24H2Instructions(const Text& cpu);
// Whether the report leaves out the note that the processor lacks what
// Windows 11 24H2 asks of an x86 processor: it has the instructions, or it is
// no x86 processor at all (Windows on ARM, where this program and the tool
// are emulated and the processor output describes the emulator).
bool MeetsWin11_24H2Instructions(MachineFacts& facts, const Text& cpu);
ProcessorCounts CoreCounts(const Text& cpu);
Text PurposeCode(const Text& purpose);

// The brand string as the report shows it: blanks trimmed, TABs made
// blanks, runs of four blanks deleted.
Text CleanProcessorBrand(const Text& brandBytes);
// The processor's brand as the report shows it: from the identification
// instruction, or on Windows on ARM (where that instruction answers for the
// emulator) the name Windows keeps in the registry.
Text ProcessorBrand(MachineFacts& facts);
// Where Windows on ARM names the processor.
extern const char kProcessorNamePath[];
