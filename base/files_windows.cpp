#include "base/files.h"

#include <windows.h>

#include "base/scoped_win.h"

unsigned long WriteAllBytes(void* file, const void* bytes, std::size_t size) {
  const char* data = static_cast<const char*>(bytes);
  const std::size_t kPiece = 1u << 20;
  std::size_t done = 0;
  while (done < size) {
    DWORD want = static_cast<DWORD>(size - done > kPiece ? kPiece : size - done);
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(file), data + done, want, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return 0;
}

bool WriteWholeFile(const std::wstring& path, const void* bytes, std::size_t size) {
  if (path.empty() || (!bytes && size != 0)) return false;
  ScopedHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  bool ok = WriteAllBytes(file.Get(), bytes, size) == 0;
  // A failed close can mean the bytes never reached the disk.
  if (!CloseHandle(file.Release())) ok = false;
  return ok;
}
