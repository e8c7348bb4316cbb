// Whether a file is a 64-bit Windows image, by its headers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/text.h"

// True when the file is a PE image with a PE32+ optional header (mapped
// read-only; nothing outside the file is read).
bool IsPe32PlusImage(const Text& path);
// The header test on the bytes of an image: true for MZ, a PE signature at the
// offset stored at byte 60, and optional-header magic 0x20B ; false for anything
// else, including headers that point past `size`.
bool IsPe32PlusHeader(const unsigned char* view, std::size_t size);

// Where `size` bytes at relative address `rva` of a loaded image lie in its
// file, by the section table in `headers` (the image's first `headersSize`
// bytes as loaded): true and the offset in the file when they lie whole
// within one section's bytes from the file (not in the zeros a section is
// padded with in memory); false for anything else, including a table that
// reaches past `headersSize`.
bool ImageFileOffset(const unsigned char* headers, std::size_t headersSize, uint64_t rva, uint64_t size,
                     uint64_t& fileOffset);
