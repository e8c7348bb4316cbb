// The processor's brand string, from its identification instruction.
#pragma once
#include "base/text.h"

// The brand bytes as the processor returns them (extended identification
// leaves 0x80000002 to 0x80000004), up to the first zero byte, at most 48
// bytes; "" when the processor has no such leaves.
Text ReadProcessorBrandBytes();
// The brand bytes from what the identification instruction answered: the
// highest extended leaf (leaf 0x80000000's EAX) and EAX, EBX, ECX, EDX of
// leaves 0x80000002, 0x80000003 and 0x80000004 in that order. "" when the
// brand leaves are missing.
Text BrandFromLeaves(unsigned int highestExtendedLeaf, const unsigned int registers[12]);
