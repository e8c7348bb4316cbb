#include <windows.h>
#include <shlobj.h>

#include "app/desktop_save.h"
#include "base/files.h"
#include "base/scoped_win.h"

namespace {

// Whether two tokens belong to the same account; true when either cannot be
// read, so that the program then keeps to its own desktop.
bool SameTokenUser(HANDLE a, HANDLE b) {
  BYTE bufferA[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  BYTE bufferB[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD sizeA = 0, sizeB = 0;
  if (!GetTokenInformation(a, TokenUser, bufferA, sizeof bufferA, &sizeA) ||
      !GetTokenInformation(b, TokenUser, bufferB, sizeof bufferB, &sizeB))
    return true;
  PSID sidA = reinterpret_cast<TOKEN_USER*>(bufferA)->User.Sid;
  PSID sidB = reinterpret_cast<TOKEN_USER*>(bufferB)->User.Sid;
  return !IsValidSid(sidA) || !IsValidSid(sidB) || EqualSid(sidA, sidB);
}

// The token of the shell's process (the logged-on user's Explorer) when it
// belongs to another account than this process, as after elevation with
// another administrator's password; nothing when it is the same account,
// when there is no shell (WinPE) or when it cannot be opened.
ScopedHandle OtherShellUserToken() {
  HWND shell = GetShellWindow();
  DWORD processId = 0;
  if (!shell || !GetWindowThreadProcessId(shell, &processId) || processId == 0) return ScopedHandle();
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return ScopedHandle();
  ScopedHandle shellToken;
  if (!OpenProcessToken(process.Get(), TOKEN_QUERY | TOKEN_IMPERSONATE, shellToken.Receive())) return ScopedHandle();
  ScopedHandle ownToken;
  bool same = true;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, ownToken.Receive()))
    same = SameTokenUser(ownToken.Get(), shellToken.Get());
  if (same) return ScopedHandle();
  return shellToken;
}

// The desktop folder of the token's account (nullptr: this process's),
// created when it does not exist.
HRESULT DesktopFolderOf(HANDLE token, std::wstring& folder) {
  wchar_t path[MAX_PATH] = {};
  HRESULT found =
      SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_CREATE, token, SHGFP_TYPE_CURRENT, path);
  if (SUCCEEDED(found) && path[0] == 0) found = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  if (SUCCEEDED(found)) folder = path;
  return found;
}

// The path of an open file or folder as the file system resolved it, or ""
// when the system cannot tell.
std::wstring FinalPathOf(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD length = GetFinalPathNameByHandleW(handle, &path[0], static_cast<DWORD>(path.size()), 0);
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.assign(static_cast<size_t>(length) + 1, L'\0');
  }
  return std::wstring();
}

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Empties the open file and writes every byte; 0 or the system's error.
DWORD ReplaceContent(HANDLE file, const Text& bytes) {
  LARGE_INTEGER start = {};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) return GetLastError();
  return WriteAllBytes(file, bytes.data(), bytes.size());
}

}  // namespace

unsigned long ReparseTagOf(void* handle, unsigned long attributes) {
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return kReparseTagUnknown;
  FILE_ATTRIBUTE_TAG_INFO info = {};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) return kReparseTagUnknown;
  return info.ReparseTag;
}

SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes) {
  SaveOutcome outcome;
  std::wstring bare = folder;
  while (bare.size() > 3 && bare.back() == L'\\') bare.pop_back();
  // The folder itself, links not followed. Without delete sharing nobody can
  // rename, remove or replace it (or a folder above it) while the file is
  // opened and written; a program that holds it with delete access leaves
  // only the path check below. (The system keeps the sharing of a handle
  // that may read, write or delete only: hence the listing access.)
  const DWORD folderFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
  bool pinned = true;
  const DWORD folderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES;
  ScopedHandle dir(CreateFileW(bare.c_str(), folderAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, folderFlags, nullptr));
  if (!dir && GetLastError() == ERROR_SHARING_VIOLATION) {
    pinned = false;
    dir.Reset(CreateFileW(bare.c_str(), folderAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, folderFlags, nullptr));
  }
  if (!dir) {
    outcome.error = GetLastError();
    return outcome;
  }
  BY_HANDLE_FILE_INFORMATION folderInfo = {};
  if (!GetFileInformationByHandle(dir.Get(), &folderInfo)) {
    outcome.error = GetLastError();
  } else {
    outcome.refusal =
        CheckSaveFolder(folderInfo.dwFileAttributes, ReparseTagOf(dir.Get(), folderInfo.dwFileAttributes));
  }
  if (!outcome.Saved()) return outcome;

  // The file, opened (or created) without truncating and without following
  // a link, shared with nobody until it is written. Reading its attributes
  // is an access of its own.
  std::wstring path = bare;
  if (path.back() != L'\\') path += L'\\';
  path += name;
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) {
    outcome.error = GetLastError();
    return outcome;
  }
  BY_HANDLE_FILE_INFORMATION fileInfo = {};
  if (!GetFileInformationByHandle(file.Get(), &fileInfo)) {
    outcome.error = GetLastError();
  } else {
    outcome.refusal = CheckSaveFile(fileInfo.dwFileAttributes, ReparseTagOf(file.Get(), fileInfo.dwFileAttributes),
                                    fileInfo.nNumberOfLinks);
  }
  if (outcome.Saved()) {
    // The file must be the one in the checked folder: a folder switched to
    // a link between the two opens resolves somewhere else.
    std::wstring folderPath = FinalPathOf(dir.Get());
    std::wstring filePath = FinalPathOf(file.Get());
    if (!folderPath.empty() && !filePath.empty()) {
      if (folderPath.back() != L'\\') folderPath += L'\\';
      if (!SamePathIgnoringCase(folderPath + name, filePath)) outcome.refusal = SaveRefusal::FolderIsLink;
    } else if (!pinned) {
      outcome.refusal = SaveRefusal::FolderIsLink;
    }
  }
  if (outcome.Saved()) outcome.error = ReplaceContent(file.Get(), bytes);
  // The folder stays held until the file is closed.
  if (!CloseHandle(file.Release()) && outcome.error == 0) outcome.error = GetLastError();
  return outcome;
}

unsigned long FindSaveFolder(std::wstring& folder) {
  folder.clear();
  HRESULT found = E_FAIL;
  ScopedHandle shellToken = OtherShellUserToken();
  if (shellToken) found = DesktopFolderOf(shellToken.Get(), folder);
  // This account's own desktop when the user's cannot be reached.
  if (FAILED(found)) found = DesktopFolderOf(nullptr, folder);
  if (SUCCEEDED(found)) return 0;
  return HRESULT_FACILITY(found) == FACILITY_WIN32 ? HRESULT_CODE(found) : ERROR_PATH_NOT_FOUND;
}
