// Virtual machine detection.
#pragma once
#include "system/machine_facts.h"

// A hypervisor backdoor answers, the firmware names in the registry name a
// virtual machine, or the processor brand does.
bool IsVirtualMachine(MachineFacts& facts);
