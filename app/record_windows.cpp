#include <windows.h>
#include <shlobj.h>

#include "app/record.h"
#include "base/files.h"
#include "base/scoped_win.h"

namespace {

// A folder opened as itself (a link is not followed) and held without
// delete sharing: nobody can rename, remove or replace it while it is held.
ScopedHandle HoldFolder(const std::wstring& path, DWORD& error) {
  ScopedHandle folder(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  error = folder ? 0 : GetLastError();
  return folder;
}

bool IsEmptyFolder(const std::wstring& path) {
  WIN32_FIND_DATAW entry;
  ScopedFind search(FindFirstFileW((path + L"\\*").c_str(), &entry));
  if (!search) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") return false;
  } while (FindNextFileW(search.Get(), &entry));
  return true;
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
  outcome.refusal = CheckRecordFolder(info.dwFileAttributes, ReparseTagOf(folder, info.dwFileAttributes),
                                      !mustBeEmpty || IsEmptyFolder(path));
  return outcome;
}

// A new file with exactly `bytes`; an existing name of any kind fails.
DWORD WriteNewFile(const std::wstring& path, const Text& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD error = WriteAllBytes(file, bytes.data(), bytes.size());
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
  ScopedHandle rootHold = HoldFolder(root, error);
  if (!rootHold) {
    outcome.error = error;
    return outcome;
  }
  outcome = CheckHeldFolder(rootHold.Get(), root, true);
  if (!outcome.Written()) return outcome;

  // Subfolders are made here, then held like the folder itself.
  std::vector<std::wstring> made;
  std::vector<ScopedHandle> holds;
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
        ScopedHandle hold = HoldFolder(sub, error);
        if (!hold) {
          outcome.error = error;
          return outcome;
        }
        outcome = CheckHeldFolder(hold.Get(), sub, false);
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
