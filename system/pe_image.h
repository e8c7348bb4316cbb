// Whether a file is a 64-bit Windows image, by its headers.
#pragma once
#include <cstddef>

#include "base/text.h"

// True when the file is a PE image with a PE32+ optional header (mapped
// read-only; nothing outside the file is read).
bool IsPe32PlusImage(const Text& path);
// The header test on the bytes of an image: true for MZ, a PE signature at the
// offset stored at byte 60, and optional-header magic 0x20B ; false for anything
// else, including headers that point past `size`.
bool IsPe32PlusHeader(const unsigned char* view, std::size_t size);
