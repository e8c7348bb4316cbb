// The hypervisor backdoor probes (Windows side).
#pragma once

// True when the VMware or the Virtual PC backdoor answers.
bool HypervisorBackdoorAnswers();
// One instruction-level probe each, run inside an exception guard of its
// own: a processor fault (the usual answer outside such a hypervisor) makes
// the probe answer false, and no handler stays installed afterwards.
bool VmwareBackdoorProbe();
bool VirtualPcBackdoorProbe();
