// Bitness of the running Windows or of an installation on another drive.
#pragma once
#include "system/machine_facts.h"

// " 32位", " 64位" or " ARM 64位" for the Windows on the drive (its first
// character); an offline installation is judged by its ntdll.dll header.
Text SystemArchitectureLabel(MachineFacts& facts, const Text& drive);
// 64-bit Windows whose registry names an ARM64 processor.
bool IsArm64Windows(MachineFacts& facts);
