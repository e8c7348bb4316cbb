// Virtual machine detection.
#pragma once
#include "system/machine_facts.h"

// A hypervisor backdoor answers, the firmware names in the registry name a
// virtual machine, or the processor brand does (ProcessorBrand: on Windows on
// ARM the registry's name, never what the x86 emulator's identification instruction says).
bool IsVirtualMachine(MachineFacts& facts);
