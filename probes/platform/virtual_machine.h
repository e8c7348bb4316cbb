// Virtual machine detection.
#pragma once

int IsVirtualMachine();
int HypervisorBackdoorProbe();
