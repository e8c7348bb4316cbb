#include <windows.h>
#include <winternl.h>
#include <shlobj.h>

#include "app/desktop_save.h"
#include "base/code_page.h"
#include "base/files.h"
#include "base/scoped_win.h"
#include "system/system_library.h"

namespace {

// While it lives, the calling thread runs with a copy of the program's own
// token in which SeDebugPrivilege is enabled (when the token holds it): the
// process token itself is never changed. Only for a thread that is not
// impersonating anyone.
class DebugPrivilegeScope {
 public:
  DebugPrivilegeScope() {
    ScopedHandle current;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, current.Receive())) return;  // already someone
    if (!ImpersonateSelf(SecurityImpersonation)) return;
    impersonating_ = true;
    ScopedHandle token;
    LUID debug = {};
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_ADJUST_PRIVILEGES, TRUE, token.Receive()) ||
        !LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &debug))
      return;
    TOKEN_PRIVILEGES enabled = {};
    enabled.PrivilegeCount = 1;
    enabled.Privileges[0].Luid = debug;
    enabled.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    AdjustTokenPrivileges(token.Get(), FALSE, &enabled, sizeof enabled, nullptr, nullptr);
  }
  ~DebugPrivilegeScope() {
    if (impersonating_) RevertToSelf();
  }
  DebugPrivilegeScope(const DebugPrivilegeScope&) = delete;
  DebugPrivilegeScope& operator=(const DebugPrivilegeScope&) = delete;

 private:
  bool impersonating_ = false;
};

// The shell's (Explorer's) token duplicated for impersonation, when there
// is a shell on this desktop. `shellFound` says whether there is one.
ScopedHandle ShellUserToken(bool& shellFound) {
  ScopedHandle shellToken(
      static_cast<HANDLE>(OpenShellToken(TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_IMPERSONATE, shellFound)));
  if (!shellToken) return ScopedHandle();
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

// A copy of the program's own token for impersonation that writes as a
// standard user would: Administrators only for denying, every privilege
// but SeChangeNotifyPrivilege gone, medium integrity, the account itself
// as the owner of what it makes.
ScopedHandle RestrictedOwnToken() {
  ScopedHandle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY, own.Receive()))
    return ScopedHandle();
  BYTE admins[SECURITY_MAX_SID_SIZE];
  DWORD adminsSize = sizeof admins;
  BYTE medium[SECURITY_MAX_SID_SIZE];
  DWORD mediumSize = sizeof medium;
  if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize) ||
      !CreateWellKnownSid(WinMediumLabelSid, nullptr, medium, &mediumSize))
    return ScopedHandle();
  SID_AND_ATTRIBUTES denyOnly = {admins, 0};
  ScopedHandle restricted;
  if (!CreateRestrictedToken(own.Get(), DISABLE_MAX_PRIVILEGE, 1, &denyOnly, 0, nullptr, 0, nullptr,
                             restricted.Receive()))
    return ScopedHandle();
  ScopedHandle impersonation;
  if (!DuplicateTokenEx(restricted.Get(), TOKEN_QUERY | TOKEN_IMPERSONATE | TOKEN_ADJUST_DEFAULT, nullptr,
                        SecurityImpersonation, TokenImpersonation, impersonation.Receive()))
    return ScopedHandle();
  TOKEN_MANDATORY_LABEL label = {};
  label.Label.Sid = medium;
  label.Label.Attributes = SE_GROUP_INTEGRITY;
  if (!SetTokenInformation(impersonation.Get(), TokenIntegrityLevel, &label, sizeof label + mediumSize))
    return ScopedHandle();
  // The account as the owner of what it makes, where the system lets the
  // default owner be set (Wine does not; the system then keeps its own
  // choice, which it checks when a file is made).
  BYTE user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (GetTokenInformation(impersonation.Get(), TokenUser, user, sizeof user, &size)) {
    TOKEN_OWNER owner = {reinterpret_cast<TOKEN_USER*>(user)->User.Sid};
    SetTokenInformation(impersonation.Get(), TokenOwner, &owner, sizeof owner);
  }
  return impersonation;
}

using NtCreateFileFunction = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                              PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);
using RtlNtStatusToDosErrorFunction = ULONG(NTAPI*)(NTSTATUS);

// The owner of the folder handles of a walk (root first).
void CloseAll(std::vector<void*>& handles) {
  for (void* handle : handles)
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(static_cast<HANDLE>(handle));
  handles.clear();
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

unsigned long OpenRelative(void* parent, const std::wstring& name, unsigned long access, unsigned long share,
                           unsigned long disposition, unsigned long options, void* security, void*& handle,
                           bool* created) {
  handle = nullptr;
  if (created) *created = false;
  // ntdll is in every process: its functions are looked up, not imported.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto create = ProcedureOf<NtCreateFileFunction>(ntdll, "NtCreateFile");
  auto toError = ProcedureOf<RtlNtStatusToDosErrorFunction>(ntdll, "RtlNtStatusToDosError");
  if (!create || !toError) return ERROR_PROC_NOT_FOUND;
  if (name.empty() || name.size() > 32767 || name.find_first_of(L"\\/") != std::wstring::npos ||
      name == L"." || name == L"..")
    return ERROR_INVALID_NAME;
  UNICODE_STRING unicode = {};
  unicode.Buffer = const_cast<wchar_t*>(name.c_str());
  unicode.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  unicode.MaximumLength = unicode.Length;
  OBJECT_ATTRIBUTES attributes = {};
  attributes.Length = sizeof attributes;
  attributes.RootDirectory = static_cast<HANDLE>(parent);
  attributes.ObjectName = &unicode;
  attributes.Attributes = OBJ_CASE_INSENSITIVE;
  attributes.SecurityDescriptor = security;
  IO_STATUS_BLOCK status = {};
  HANDLE opened = nullptr;
  NTSTATUS result = create(&opened, access | SYNCHRONIZE, &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL,
                           share, disposition, options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT,
                           nullptr, 0);
  if (result < 0) {
    ULONG error = toError(result);
    // As CreateFileW tells a name that is taken.
    if (error == ERROR_ALREADY_EXISTS) error = ERROR_FILE_EXISTS;
    return error ? error : ERROR_GEN_FAILURE;
  }
  handle = opened;
  if (created) *created = status.Information == FILE_CREATED;
  return 0;
}

bool DeleteWhenClosed(void* handle) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(static_cast<HANDLE>(handle), FileDispositionInfo, &disposition,
                                    sizeof disposition) != FALSE;
}

SaveOutcome WriteFileInOpenFolder(void* folder, const std::wstring& name, const Text& bytes, bool newOnly,
                                  SaveRefusal (*check)(void* file)) {
  SaveOutcome outcome;
  // Opened (or made) without truncating, shared with nobody until it is
  // written; with the right to delete it again when this save made it and
  // then cannot fill it (a folder that lets one make files but not delete
  // them gets the file without that right). Reading its attributes is an
  // access of its own.
  const DWORD access = GENERIC_WRITE | FILE_READ_ATTRIBUTES;
  const DWORD disposition = newOnly ? FILE_CREATE : FILE_OPEN_IF;
  void* opened = nullptr;
  bool created = false;
  outcome.error = OpenRelative(folder, name, access | DELETE, 0, disposition, 0, nullptr, opened, &created);
  if (outcome.error == ERROR_ACCESS_DENIED)
    outcome.error = OpenRelative(folder, name, access, 0, disposition, 0, nullptr, opened, &created);
  if (outcome.error) return outcome;
  ScopedHandle file(static_cast<HANDLE>(opened));
  BY_HANDLE_FILE_INFORMATION fileInfo = {};
  if (!GetFileInformationByHandle(file.Get(), &fileInfo)) {
    outcome.error = GetLastError();
  } else {
    outcome.refusal = CheckSaveFile(fileInfo.dwFileAttributes, ReparseTagOf(file.Get(), fileInfo.dwFileAttributes),
                                    fileInfo.nNumberOfLinks);
  }
  if (outcome.Saved() && check) outcome.refusal = check(file.Get());
  if (outcome.Saved()) outcome.error = ReplaceContent(file.Get(), bytes);
  // A file that this save made and could not fill does not stay behind.
  if (!outcome.Saved() && created) DeleteWhenClosed(file.Get());
  if (!CloseHandle(file.Release()) && outcome.error == 0) outcome.error = GetLastError();
  return outcome;
}

SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes,
                             bool newOnly) {
  SaveOutcome outcome;
  std::wstring bare = FolderOpenName(folder);
  // The folder itself, links not followed, then the file relative to it:
  // whatever the path names meanwhile, the file goes into the folder checked.
  // Without delete sharing nobody can rename or remove it while it is held;
  // a program that holds it with delete access gets it shared.
  const DWORD folderFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
  const DWORD folderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE | SYNCHRONIZE;
  ScopedHandle dir(CreateFileW(bare.c_str(), folderAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, folderFlags, nullptr));
  if (!dir && GetLastError() == ERROR_SHARING_VIOLATION)
    dir.Reset(CreateFileW(bare.c_str(), folderAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, folderFlags, nullptr));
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
  return WriteFileInOpenFolder(dir.Get(), name, bytes, newOnly);
}

HeldFolderPath::~HeldFolderPath() { CloseAll(handles); }

void HeldFolderPath::RemoveMadeFolders() {
  for (size_t i = handles.size(); i-- > 0;) {
    if (made[i]) DeleteWhenClosed(handles[i]);  // refused while anything is inside
    CloseHandle(static_cast<HANDLE>(handles[i]));
  }
  handles.clear();
  made.clear();
}

SaveOutcome HoldFolderPath(const std::wstring& fullPath, bool make, void* security, HeldFolderPath& held,
                           unsigned long extraAccess) {
  SaveOutcome outcome;
  CloseAll(held.handles);
  held.made.clear();
  held.path = FolderOpenName(fullPath);
  const size_t rootLength = PathRootLength(held.path);
  if (rootLength == 0) {
    outcome.error = ERROR_INVALID_NAME;
    return outcome;
  }
  // The root (a drive or a share) by its name; every name below it
  // relative to the folder above, each held.
  std::wstring root = held.path.substr(0, rootLength);
  if (root.back() != L'\\') root += L'\\';
  const DWORD folderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE | READ_CONTROL;
  HANDLE rootHandle = CreateFileW(root.c_str(), folderAccess | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (rootHandle == INVALID_HANDLE_VALUE) {
    outcome.error = GetLastError();
    return outcome;
  }
  held.handles.push_back(rootHandle);
  held.made.push_back(false);
  size_t at = rootLength;
  while (at < held.path.size()) {
    size_t end = held.path.find(L'\\', at);
    if (end == std::wstring::npos) end = held.path.size();
    const std::wstring name = held.path.substr(at, end - at);
    at = end + 1;
    if (name.empty()) continue;
    const DWORD access = folderAccess;
    void* parent = held.handles.back();
    void* opened = nullptr;
    bool made = false;
    // Held without delete sharing, so that it keeps its name meanwhile; one
    // that another program holds with delete access is shared with it (the
    // walk goes on from the handle, whatever the name holds later).
    DWORD error = OpenRelative(parent, name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN, 0, nullptr,
                               opened);
    if (error == ERROR_SHARING_VIOLATION)
      error = OpenRelative(parent, name, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                           0, nullptr, opened);
    if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && make) {
      error = OpenRelative(parent, name, access | DELETE | extraAccess, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           FILE_CREATE, FILE_DIRECTORY_FILE, security, opened, &made);
      // Made by someone else meanwhile: taken as found.
      if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        error = OpenRelative(parent, name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN, 0, nullptr,
                             opened);
    }
    if (error) {
      outcome.error = error;
      return outcome;
    }
    held.handles.push_back(opened);
    held.made.push_back(made);
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(static_cast<HANDLE>(opened), &info)) {
      outcome.error = GetLastError();
      return outcome;
    }
    outcome.refusal = CheckSaveFolder(info.dwFileAttributes, ReparseTagOf(opened, info.dwFileAttributes));
    if (!outcome.Saved()) return outcome;
  }
  return outcome;
}

std::wstring PathForAnySession(const std::wstring& fullPath) {
  std::wstring path = fullPath;
  // subst may name another letter of the same session: a few steps at most.
  for (int step = 0; step < 4; ++step) {
    if (path.size() < 2 || path[1] != L':') break;
    wchar_t device[3] = {path[0], L':', 0};
    std::wstring target(1024, L'\0');
    DWORD length = QueryDosDeviceW(device, &target[0], static_cast<DWORD>(target.size()));
    target.resize(length ? wcsnlen(target.c_str(), target.size()) : 0);
    // A share mapped with net use: the network's own name for the path.
    std::wstring universal;
    if (HMODULE mpr = LoadSystemFolderLibrary(L"mpr.dll")) {
      using Function = DWORD(WINAPI*)(LPCWSTR, DWORD, LPVOID, LPDWORD);
      if (auto getName = ProcedureOf<Function>(mpr, "WNetGetUniversalNameW")) {
        std::vector<BYTE> buffer(sizeof(UNIVERSAL_NAME_INFOW) + 65536);
        DWORD size = static_cast<DWORD>(buffer.size());
        if (getName(path.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size) == NO_ERROR) {
          const wchar_t* name = reinterpret_cast<UNIVERSAL_NAME_INFOW*>(buffer.data())->lpUniversalName;
          if (name) universal = name;
        }
      }
      FreeLibrary(mpr);
    }
    std::wstring resolved = PathWithoutSessionDrive(path, target, universal);
    if (resolved == path) break;
    path = resolved;
  }
  return path;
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
  shellFound_ = facts.shellFound;
  facts.shellTokenOpened = static_cast<bool>(shell);
  ScopedHandle linked;
  ScopedHandle restricted;
  if (!facts.shellFound) {
    linked = LinkedUserToken(facts.elevated);
    facts.linkedTokenUsable = static_cast<bool>(linked);
    if (facts.elevated && !linked) {
      restricted = RestrictedOwnToken();
      facts.restrictedTokenMade = static_cast<bool>(restricted);
    }
  }
  identity_ = ChooseSaveIdentity(facts);
  ScopedHandle chosen;
  if (identity_ == SaveIdentity::kShellUser) chosen = std::move(shell);
  if (identity_ == SaveIdentity::kLinkedToken) chosen = std::move(linked);
  if (identity_ == SaveIdentity::kRestricted) chosen = std::move(restricted);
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

void* OpenShellToken(unsigned long access, bool& shellFound) {
  shellFound = false;
  HWND shell = GetShellWindow();
  DWORD processId = 0;
  if (!shell || !GetWindowThreadProcessId(shell, &processId) || processId == 0) return nullptr;
  shellFound = true;
  DebugPrivilegeScope debug;
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  ScopedHandle token;
  if (!process || !OpenProcessToken(process.Get(), access, token.Receive())) return nullptr;
  return token.Release();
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
  // WinPE's desktop is on the RAM disk, and without a shell the desktop is
  // the account's own, maybe not the one on the screen: the user is told
  // where the file is. Elsewhere it is the shell user's desktop.
  if (IsWinPe() || !user.shellFound()) {
    std::wstring full = FolderOpenName(folder);
    if (!full.empty() && full.back() != L'\\') full += L'\\';
    result.shownPath = TextFromWide(full + name);
  }
  return result;
}
