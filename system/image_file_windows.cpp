#include "system/image_file.h"

#include <windows.h>

#include <vector>

#include "base/files.h"
#include "base/scoped_win.h"
#include "system/pe_image.h"

namespace {

// The path the module was loaded from, "" when unknown.
std::wstring ModulePath(HMODULE module) {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) return std::wstring(path.data(), length);
    if (path.size() >= 32768) return L"";
    path.resize(path.size() * 2);
  }
}

bool WriteFromMemory(const std::wstring& path, const void* data, std::size_t size) {
  // What counts is what the file holds afterwards: a file that cannot be
  // opened for writing (a program runs from it) but already holds the bytes
  // will do.
  WriteWholeFile(path, data, size);
  bool written = FileHoldsExactly(path, data, size);
  // The program has no further use for these pages of its image: let them
  // leave the working set (unlocking pages that are not locked does that).
  if (data && size) VirtualUnlock(const_cast<void*>(data), size);
  return written;
}

}  // namespace

bool CopyImageBytesFromFile(const void* data, std::size_t size, void* to) {
  HMODULE module = nullptr;
  if (!data || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   static_cast<LPCWSTR>(data), &module))
    return false;
  // The headers lie in the image's first page, which is always mapped.
  const unsigned char* base = reinterpret_cast<const unsigned char*>(module);
  uint64_t offset = 0;
  if (!ImageFileOffset(base, 4096, static_cast<const unsigned char*>(data) - base, size, offset)) return false;
  std::wstring path = ModulePath(module);
  if (path.empty()) return false;
  ScopedHandle image(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER at = {};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!image || !SetFilePointerEx(image.Get(), at, nullptr, FILE_BEGIN)) return false;
  const DWORD kPiece = 64 * 1024;
  std::vector<unsigned char> piece(size < kPiece ? size : kPiece);
  for (std::size_t done = 0; done < size;) {
    DWORD want = static_cast<DWORD>(size - done < kPiece ? size - done : kPiece);
    DWORD got = 0;
    if (!ReadFile(image.Get(), piece.data(), want, &got, nullptr) || got == 0) return false;
    if (WriteAllBytes(to, piece.data(), got) != 0) return false;
    done += got;
  }
  return true;
}

bool WriteImageBytesToFile(const std::wstring& path, const void* data, std::size_t size, const Text& sha256Hex) {
  if (path.empty() || !data || size == 0) return false;
  // A file that already has the digest is kept as it is: the report tool of
  // another start may be running from it (the file of a running program
  // cannot be rewritten), and another start may be reading a name table.
  if (!sha256Hex.empty() && FileSha256Hex(path) == sha256Hex) return true;
  if (!sha256Hex.empty()) {
    ScopedHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    bool copied = CopyImageBytesFromFile(data, size, file.Get());
    // A failed close can mean the bytes never reached the disk.
    if (!CloseHandle(file.Release())) copied = false;
    if (copied && FileSha256Hex(path) == sha256Hex) return true;
  }
  return WriteFromMemory(path, data, size);
}
