// Whole files, by UTF-16 path (Windows builds only).
#pragma once
#include <cstddef>
#include <string>

#include "base/text.h"

// Writes every byte to an open file from where its pointer stands, in pieces
// of at most 1 MiB: 0, or the system's error (ERROR_WRITE_FAULT when a write
// takes nothing). `file` is a HANDLE.
unsigned long WriteAllBytes(void* file, const void* bytes, std::size_t size);

// Creates or replaces the file with exactly `size` bytes, shared with nobody
// while it is written; false when opening, writing or closing fails.
bool WriteWholeFile(const std::wstring& path, const void* bytes, std::size_t size);

// Whether the file holds exactly these `size` bytes, read with writers and
// deleters shut out, a piece at a time (no copy of the whole file); a link
// or a folder never does.
bool FileHoldsExactly(const std::wstring& path, const void* bytes, std::size_t size);

// The SHA-256 (base/sha256.h) of the file's whole content, read the same
// way; "" when it cannot be read.
Text FileSha256Hex(const std::wstring& path);
