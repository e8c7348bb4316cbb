#include <windows.h>
#include <shlobj.h>

#include <vector>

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

// The user a token belongs to, copied into `sid` (false when it cannot be read).
bool TokenUserSid(HANDLE token, std::vector<BYTE>& sid) {
  BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return false;
  PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
  if (!IsValidSid(user)) return false;
  sid.assign(static_cast<BYTE*>(user), static_cast<BYTE*>(user) + GetLengthSid(user));
  return true;
}

// The account of the shell (the logged-on user who sees the desktop), when
// there is one.
bool InteractiveUserSid(std::vector<BYTE>& sid) {
  HWND shell = GetShellWindow();
  DWORD processId = 0;
  if (!shell || !GetWindowThreadProcessId(shell, &processId) || processId == 0) return false;
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  ScopedHandle token;
  if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, token.Receive())) return false;
  return TokenUserSid(token.Get(), sid);
}

// The access list a recording folder is made with: full control for SYSTEM,
// Administrators, the interactive user and this program's own account,
// nothing inherited from the folder above (the recording holds serial
// numbers), everything inside inheriting it.
class RecordFolderSecurity {
 public:
  RecordFolderSecurity() {
    std::vector<std::vector<BYTE>> sids;
    for (WELL_KNOWN_SID_TYPE type : {WinLocalSystemSid, WinBuiltinAdministratorsSid}) {
      std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
      DWORD size = static_cast<DWORD>(sid.size());
      if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) return;
      sid.resize(size);
      sids.push_back(sid);
    }
    std::vector<BYTE> user;
    if (InteractiveUserSid(user)) sids.push_back(user);
    ScopedHandle own;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.Receive()) && TokenUserSid(own.Get(), user))
      sids.push_back(user);
    DWORD aclSize = sizeof(ACL);
    for (const auto& sid : sids) aclSize += sizeof(ACCESS_ALLOWED_ACE) + static_cast<DWORD>(sid.size());
    acl_.assign(aclSize, 0);
    PACL acl = reinterpret_cast<PACL>(acl_.data());
    if (!InitializeAcl(acl, aclSize, ACL_REVISION)) return;
    for (size_t i = 0; i < sids.size(); ++i) {
      bool seen = false;
      for (size_t j = 0; j < i; ++j) seen = seen || EqualSid(sids[i].data(), sids[j].data());
      if (!seen && !AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                                          FILE_ALL_ACCESS, sids[i].data()))
        return;
    }
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
      return;
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
    ready_ = true;
  }
  // nullptr when the list could not be made: then no folder is made.
  SECURITY_ATTRIBUTES* Attributes() { return ready_ ? &attributes_ : nullptr; }

 private:
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_ = {};
  SECURITY_ATTRIBUTES attributes_ = {};
  bool ready_ = false;
};

// Walks the full path `folder` from its root, one name at a time: each
// existing name is opened as itself (a junction or symbolic link anywhere is
// refused, never followed) and held so that it cannot be swapped meanwhile;
// each missing one is made with the recording's access list. The last name
// must be missing or an empty folder.
RecordOutcome WalkAndHoldFolder(const std::wstring& folder, std::vector<ScopedHandle>& holds) {
  RecordOutcome outcome;
  const size_t rootLength = PathRootLength(folder);
  if (rootLength == 0) {
    outcome.error = ERROR_INVALID_NAME;
    return outcome;
  }
  std::vector<std::wstring> names;
  size_t at = rootLength;
  while (at < folder.size()) {
    size_t end = folder.find(L'\\', at);
    if (end == std::wstring::npos) end = folder.size();
    if (end > at) names.push_back(folder.substr(at, end - at));
    at = end + 1;
  }
  if (names.empty()) {
    outcome.refusal = RecordRefusal::kFolderNotEmpty;  // a drive or share itself
    return outcome;
  }
  RecordFolderSecurity security;
  std::wstring path = folder.substr(0, rootLength);
  if (path.back() != L'\\') path += L'\\';
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path += L'\\';
    path += names[i];
    const bool last = i + 1 == names.size();
    DWORD error = 0;
    ScopedHandle hold = HoldFolder(path, error);
    bool made = false;
    if (!hold && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
      if (!security.Attributes()) {
        outcome.error = ERROR_INVALID_SECURITY_DESCR;
        return outcome;
      }
      if (!CreateDirectoryW(path.c_str(), security.Attributes())) {
        outcome.error = GetLastError();
        return outcome;
      }
      made = true;
      hold = HoldFolder(path, error);
    }
    if (!hold) {
      outcome.error = error;
      return outcome;
    }
    outcome = CheckHeldFolder(hold.Get(), path, last && !made);
    if (!outcome.Written()) return outcome;
    holds.push_back(std::move(hold));
  }
  return outcome;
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
  while (root.size() > PathRootLength(root) && root.back() == L'\\') root.pop_back();
  // Every folder on the way stays held until the last file is written.
  std::vector<ScopedHandle> walk;
  outcome = WalkAndHoldFolder(root, walk);
  if (!outcome.Written()) return outcome;
  DWORD error = 0;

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
