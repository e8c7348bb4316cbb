// Bitness of the running Windows or of an installation on another drive.
#pragma once
#include <cstddef>

#include "base/text.h"

// " 32位", " 64位" or " ARM 64位" for the Windows on the drive (its first
// character); an offline installation is judged by its ntdll.dll header.
Text SystemArchitectureLabel(const Text& drive);
// 1 on 64-bit Windows whose registry names an ARM64 processor.
int IsArm64Windows();
// 1 when the file is a PE image with a PE32+ optional header (mapped
// read-only; nothing outside the file is read).
int IsPe32PlusImage(const Text& path);
// The header test on the bytes of an image: 1 for MZ, a PE signature at the
// offset stored at byte 60, and optional-header magic 0x20B; 0 for anything
// else, including headers that point past `size`.
int IsPe32PlusHeader(const unsigned char* view, std::size_t size);
