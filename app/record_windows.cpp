#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "app/record.h"

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using HeldHandle = std::unique_ptr<void, HandleCloser>;

// A folder opened as itself (a link is not followed) and held without
// delete sharing: nobody can rename, remove or replace it while it is held.
HeldHandle HoldFolder(const std::wstring& path, DWORD& error) {
  HANDLE folder = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  error = folder == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  return HeldHandle(folder == INVALID_HANDLE_VALUE ? nullptr : folder);
}

unsigned long ReparseTag(HANDLE handle, DWORD attributes) {
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return kReparseTagUnknown;
  FILE_ATTRIBUTE_TAG_INFO info = {};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) return kReparseTagUnknown;
  return info.ReparseTag;
}

bool IsEmptyFolder(const std::wstring& path) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  bool empty = true;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(search, &entry));
  FindClose(search);
  return empty;
}

// Checks the held folder as itself; `mustBeEmpty` for the folder the user
// named (the ones made here are empty by making).
RecordOutcome CheckHeldFolder(HANDLE folder, const std::wstring& path, bool mustBeEmpty) {
  RecordOutcome outcome;
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!GetFileInformationByHandle(folder, &info)) {
    outcome.error = GetLastError();
    return outcome;
  }
  outcome.refusal = CheckRecordFolder(info.dwFileAttributes, ReparseTag(folder, info.dwFileAttributes),
                                      !mustBeEmpty || IsEmptyFolder(path));
  return outcome;
}

// A new file with exactly `bytes`; an existing name of any kind fails.
DWORD WriteNewFile(const std::wstring& path, const Text& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD error = 0;
  size_t done = 0;
  while (error == 0 && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(bytes.size() - done > 0x10000000 ? 0x10000000 : bytes.size() - done);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
      error = GetLastError();
    else if (written == 0)
      error = ERROR_WRITE_FAULT;
    done += written;
  }
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  return error;
}

std::wstring WideOf(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

RecordOutcome WriteMachineFolder(const std::wstring& folder, const std::vector<MachineFolderFile>& files) {
  RecordOutcome outcome;
  // A relative name is taken from the current folder, as a console user means it.
  wchar_t full[32768];
  DWORD length = folder.empty() ? 0 : GetFullPathNameW(folder.c_str(), 32768, full, nullptr);
  if (length == 0 || length >= 32768) {
    outcome.error = folder.empty() ? ERROR_INVALID_NAME : GetLastError();
    return outcome;
  }
  std::wstring root(full, length);
  while (root.size() > 3 && root.back() == L'\\') root.pop_back();

  if (GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
    DWORD missing = GetLastError();
    if (missing != ERROR_FILE_NOT_FOUND && missing != ERROR_PATH_NOT_FOUND) {
      outcome.error = missing;
      return outcome;
    }
    int made = SHCreateDirectoryExW(nullptr, root.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
      outcome.error = static_cast<unsigned long>(made);
      return outcome;
    }
  }
  DWORD error = 0;
  HeldHandle rootHold = HoldFolder(root, error);
  if (!rootHold) {
    outcome.error = error;
    return outcome;
  }
  outcome = CheckHeldFolder(rootHold.get(), root, true);
  if (!outcome.Written()) return outcome;

  // Subfolders are made here, then held like the folder itself.
  std::vector<std::wstring> made;
  std::vector<HeldHandle> holds;
  for (const MachineFolderFile& file : files) {
    std::wstring relative = WideOf(file.path);
    for (wchar_t& c : relative)
      if (c == L'/') c = L'\\';
    size_t slash = relative.rfind(L'\\');
    if (slash != std::wstring::npos) {
      std::wstring sub = root + L"\\" + relative.substr(0, slash);
      bool known = false;
      for (const std::wstring& m : made) known = known || m == sub;
      if (!known) {
        if (!CreateDirectoryW(sub.c_str(), nullptr)) {
          outcome.error = GetLastError();
          return outcome;
        }
        HeldHandle hold = HoldFolder(sub, error);
        if (!hold) {
          outcome.error = error;
          return outcome;
        }
        outcome = CheckHeldFolder(hold.get(), sub, false);
        if (!outcome.Written()) return outcome;
        made.push_back(sub);
        holds.push_back(std::move(hold));
      }
    }
    outcome.error = WriteNewFile(root + L"\\" + relative, file.bytes);
    if (outcome.error) return outcome;
  }
  return outcome;
}
