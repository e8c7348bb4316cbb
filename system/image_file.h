// Constant bytes of a loaded image (the program's resources and carried
// blocks) written out through the image's file instead of its mapped pages:
// the pages never enter the working set. What is written is proven by a
// SHA-256 made when the bytes were embedded, since the file a running
// program was loaded from may have been renamed and replaced since.
#pragma once
#include <cstddef>
#include <string>

#include "base/text.h"

// Writes the `size` bytes at `data` into the open file `to` from where its
// pointer stands, read from the file of the loaded image that holds them,
// 64 KB at a time. False when they are not bytes that image's file holds,
// the file cannot be read or a write fails (what was written stays).
bool CopyImageBytesFromFile(const void* data, std::size_t size, void* to);

// Creates or replaces the file with the `size` bytes at `data`, whose
// SHA-256 is `sha256Hex`; a file that already has that digest is left as it
// is (not even opened for writing). They are copied through the image's file when the
// written file then has that digest; otherwise (bytes outside an image, an
// unreadable or changed image file, no digest) they are written from memory
// and compared with it. True when the file holds them afterwards.
bool WriteImageBytesToFile(const std::wstring& path, const void* data, std::size_t size, const Text& sha256Hex);
