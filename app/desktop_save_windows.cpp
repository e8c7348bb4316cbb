#include <windows.h>
#include <shlobj.h>

#include "app/desktop_save.h"
#include "base/code_page.h"
#include "base/files.h"
#include "base/scoped_win.h"

namespace {

// The shell's (Explorer's) token duplicated for impersonation, when there
// is a shell on this desktop. `shellFound` says whether there is one.
ScopedHandle ShellUserToken(bool& shellFound) {
  shellFound = false;
  HWND shell = GetShellWindow();
  DWORD processId = 0;
  if (!shell || !GetWindowThreadProcessId(shell, &processId) || processId == 0) return ScopedHandle();
  shellFound = true;
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return ScopedHandle();
  ScopedHandle shellToken;
  if (!OpenProcessToken(process.Get(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_IMPERSONATE, shellToken.Receive()))
    return ScopedHandle();
  ScopedHandle impersonation;
  if (!DuplicateTokenEx(shellToken.Get(), TOKEN_QUERY | TOKEN_IMPERSONATE, nullptr, SecurityImpersonation,
                        TokenImpersonation, impersonation.Receive()))
    return ScopedHandle();
  return impersonation;
}

// This process's linked (limited) token when it runs elevated and the
// system hands that token out at a level that can open files (it does so
// only to callers with the TCB privilege); `elevated` says whether it runs
// elevated.
ScopedHandle LinkedUserToken(bool& elevated) {
  elevated = false;
  ScopedHandle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.Receive())) return ScopedHandle();
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  if (!GetTokenInformation(own.Get(), TokenElevationType, &type, sizeof type, &size)) return ScopedHandle();
  elevated = type == TokenElevationTypeFull;
  if (!elevated) return ScopedHandle();
  TOKEN_LINKED_TOKEN linked = {};
  if (!GetTokenInformation(own.Get(), TokenLinkedToken, &linked, sizeof linked, &size)) return ScopedHandle();
  ScopedHandle token(linked.LinkedToken);
  SECURITY_IMPERSONATION_LEVEL level = SecurityAnonymous;
  TOKEN_TYPE kind = TokenPrimary;
  if (!GetTokenInformation(token.Get(), TokenType, &kind, sizeof kind, &size)) return ScopedHandle();
  if (kind == TokenImpersonation &&
      (!GetTokenInformation(token.Get(), TokenImpersonationLevel, &level, sizeof level, &size) ||
       level < SecurityImpersonation))
    return ScopedHandle();
  if (kind == TokenImpersonation) return token;
  ScopedHandle impersonation;
  if (!DuplicateTokenEx(token.Get(), TOKEN_QUERY | TOKEN_IMPERSONATE, nullptr, SecurityImpersonation,
                        TokenImpersonation, impersonation.Receive()))
    return ScopedHandle();
  return impersonation;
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

SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes,
                             bool newOnly) {
  SaveOutcome outcome;
  std::wstring bare = FolderOpenName(folder);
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
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                newOnly ? CREATE_NEW : OPEN_ALWAYS,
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

unsigned long FindSaveFolder(void* token, std::wstring& folder) {
  folder.clear();
  HRESULT found = DesktopFolderOf(static_cast<HANDLE>(token), folder);
  if (SUCCEEDED(found)) return 0;
  return HRESULT_FACILITY(found) == FACILITY_WIN32 ? HRESULT_CODE(found) : ERROR_PATH_NOT_FOUND;
}

SaveUserScope::SaveUserScope() {
  SaveIdentityFacts facts;
  ScopedHandle shell = ShellUserToken(facts.shellFound);
  facts.shellTokenOpened = static_cast<bool>(shell);
  ScopedHandle linked;
  if (!facts.shellFound) {
    linked = LinkedUserToken(facts.elevated);
    facts.linkedTokenUsable = static_cast<bool>(linked);
  }
  identity_ = ChooseSaveIdentity(facts);
  ScopedHandle chosen;
  if (identity_ == SaveIdentity::kShellUser) chosen = std::move(shell);
  if (identity_ == SaveIdentity::kLinkedToken) chosen = std::move(linked);
  if (identity_ == SaveIdentity::kRefuse) {
    error_ = ERROR_ACCESS_DENIED;
    return;
  }
  if (!chosen) return;
  if (!SetThreadToken(nullptr, chosen.Get())) {
    error_ = GetLastError();
    if (error_ == 0) error_ = ERROR_BAD_IMPERSONATION_LEVEL;
    return;
  }
  impersonating_ = true;
  token_ = chosen.Release();
}

SaveUserScope::~SaveUserScope() {
  if (impersonating_) RevertToSelf();
  if (token_) CloseHandle(static_cast<HANDLE>(token_));
}

namespace {

bool IsWinPe() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\MiniNT", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// The folder this program's file is in, "" when it cannot be told.
std::wstring ProgramFolder() {
  std::wstring path(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::wstring();
  path.resize(length);
  size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring SystemFolderPath() {
  wchar_t buffer[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  return length && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

}  // namespace

DesktopSaveResult SaveReportToDesktop(const Text& bytes) {
  DesktopSaveResult result;
  const std::wstring name = WideFromText(DesktopReportFileName());
  SaveUserScope user;
  if (user.error()) {
    result.outcome.error = user.error();
    return result;
  }
  // WinPE: the rescue stick the program runs from, when it can be written.
  std::wstring programFolder = ProgramFolder();
  if (SaveBesideProgram(IsWinPe(), programFolder, SystemFolderPath())) {
    result.outcome = SaveFileInFolder(programFolder, name, bytes);
    if (result.outcome.Saved()) {
      result.shownPath = TextFromWide(FolderOpenName(programFolder) + L"\\" + name);
      return result;
    }
  }
  std::wstring folder;
  result.outcome = SaveOutcome();
  result.outcome.error = FindSaveFolder(user.token(), folder);
  if (result.outcome.error == 0) result.outcome = SaveFileInFolder(folder, name, bytes);
  // WinPE's desktop is on the RAM disk: the user is told where the file is.
  // Elsewhere the desktop found is the one on the screen: the shell user's,
  // or without a shell this account's own (the program's window is there).
  if (IsWinPe()) {
    std::wstring full = FolderOpenName(folder);
    if (!full.empty() && full.back() != L'\\') full += L'\\';
    result.shownPath = TextFromWide(full + name);
  }
  return result;
}
