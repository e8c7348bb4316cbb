/*
 * Writes whole files in 1 MiB pieces and reads them back in 64 KiB pieces, either comparing them
 * with expected bytes or feeding a SHA-256 digest; both readers open through OpenPlainFileToRead,
 * which shares reading only and refuses links and folders.
 */
#include "base/files.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "base/scoped_win.h"
#include "base/sha256.h"

unsigned long WriteAllBytes(void* file, const void* bytes, std::size_t size) {
  const char* data = static_cast<const char*>(bytes);
  const std::size_t kPiece = 1u << 20;
  std::size_t done = 0;
  while (done < size) {
    // WriteFile takes a DWORD count, so each call is capped at 1 MiB, which also keeps this cast
    // from truncating.
    DWORD want = static_cast<DWORD>(size - done > kPiece ? kPiece : size - done);
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(file), data + done, want, &written, nullptr)) return GetLastError();
    // A call that succeeds but writes nothing would loop forever, so it ends as a fault.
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

namespace {

const DWORD kReadPiece = 64 * 1024;

// Opens a plain file for reading with writers and deleters shut out; an
// invalid handle for a link or a folder.
HANDLE OpenPlainFileToRead(const std::wstring& path) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target, so its attributes
  // show the reparse point and it is refused below.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

bool FileHoldsExactly(const std::wstring& path, const void* bytes, std::size_t size) {
  if (!bytes && size != 0) return false;
  ScopedHandle file(OpenPlainFileToRead(path));
  LARGE_INTEGER fileSize = {};
  // A size mismatch fails before any byte is read; with `same` false the buffer stays empty and
  // the loop never runs.
  bool same = file && GetFileSizeEx(file.Get(), &fileSize) && static_cast<unsigned long long>(fileSize.QuadPart) == size;
  std::vector<unsigned char> piece(same ? kReadPiece : 0);
  const unsigned char* expected = static_cast<const unsigned char*>(bytes);
  std::size_t done = 0;
  while (same && done < size) {
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(size - done > kReadPiece ? kReadPiece : size - done);
    // got == 0 means the file ended early; it also ends the loop, since `same` turns false.
    if (!ReadFile(file.Get(), piece.data(), want, &got, nullptr) || got == 0 ||
        std::memcmp(piece.data(), expected + done, got) != 0)
      same = false;
    done += got;
  }
  // Nothing may follow the expected bytes.
  unsigned char extra = 0;
  DWORD got = 0;
  if (same && ReadFile(file.Get(), &extra, 1, &got, nullptr) && got != 0) same = false;
  return same;
}

Text FileSha256Hex(const std::wstring& path) {
  ScopedHandle file(OpenPlainFileToRead(path));
  if (!file) return "";
  std::vector<unsigned char> piece(kReadPiece);
  Sha256 digest;
  for (;;) {
    DWORD got = 0;
    // A failed read gives "" rather than the digest of part of the file; a read of zero bytes
    // marks the end.
    if (!ReadFile(file.Get(), piece.data(), kReadPiece, &got, nullptr)) return "";
    if (got == 0) break;
    digest.Add(piece.data(), got);
  }
  return digest.FinishHex();
}
