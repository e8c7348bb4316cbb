// The recorded machine's backdoor answer: machine.ini `hypervisor=1` when a
// backdoor probe answered there.
#include "probes/platform/virtual_machine.h"
#include "replay/machine.h"

int VmwareBackdoorProbe() { return MachineValue("hypervisor") == "1" ? 1 : 0; }

int VirtualPcBackdoorProbe() { return 0; }
