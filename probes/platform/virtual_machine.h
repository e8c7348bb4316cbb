// Virtual machine detection.
#pragma once

int IsVirtualMachine();
// 1 when the VMware or the Virtual PC backdoor answers.
int HypervisorBackdoorProbe();
// One instruction-level probe each, run inside an exception guard of its
// own: a processor fault (the usual answer outside such a hypervisor) makes
// the probe answer 0, and no handler stays installed afterwards.
int VmwareBackdoorProbe();
int VirtualPcBackdoorProbe();
