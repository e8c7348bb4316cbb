#include <windows.h>

#include <vector>

#include "app/record.h"
#include "base/files.h"
#include "base/scoped_win.h"

namespace {

using Sid = std::vector<BYTE>;

bool WellKnownSid(WELL_KNOWN_SID_TYPE type, Sid& sid) {
  sid.assign(SECURITY_MAX_SID_SIZE, 0);
  DWORD size = static_cast<DWORD>(sid.size());
  if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) return false;
  sid.resize(size);
  return true;
}

// The user a token belongs to, copied into `sid` (false when it cannot be read).
bool TokenUserSid(HANDLE token, Sid& sid) {
  BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return false;
  PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
  if (!IsValidSid(user)) return false;
  sid.assign(static_cast<BYTE*>(user), static_cast<BYTE*>(user) + GetLengthSid(user));
  return true;
}

bool OwnAccountSid(Sid& sid) {
  ScopedHandle own;
  return OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.Receive()) && TokenUserSid(own.Get(), sid);
}

// The account of the shell (the logged-on user who sees the desktop), when
// there is one; it may be another account than this program's.
bool InteractiveUserSid(Sid& sid) {
  bool shellFound = false;
  ScopedHandle token(static_cast<HANDLE>(OpenShellToken(TOKEN_QUERY, shellFound)));
  return token && TokenUserSid(token.Get(), sid);
}

// Whether the path lies on another computer (a UNC path or a mapped drive).
bool IsOnShare(const std::wstring& path) {
  if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) return true;
  const size_t drive = path.compare(0, 4, L"\\\\?\\") == 0 ? 4 : 0;
  if (drive == 0 && path.compare(0, 2, L"\\\\") == 0) return true;
  if (path.size() < drive + 2 || path[drive + 1] != L':') return false;
  const wchar_t root[4] = {path[drive], L':', L'\\', 0};
  return GetDriveTypeW(root) == DRIVE_REMOTE;
}

// An access list of full control for each of `sids` (each once): on a
// folder made here passed on to everything inside, nothing inherited from
// above; on what is inside it, the same entries as inherited ones.
class RecordAccessList {
 public:
  enum class Kind { kMadeFolder, kInnerFolder, kInnerFile };
  RecordAccessList(const std::vector<Sid>& sids, Kind kind) {
    std::vector<const Sid*> unique;
    for (const Sid& sid : sids) {
      bool seen = false;
      for (const Sid* other : unique) seen = seen || EqualSid(const_cast<BYTE*>(sid.data()), const_cast<BYTE*>(other->data()));
      if (!seen) unique.push_back(&sid);
    }
    DWORD aclSize = sizeof(ACL);
    for (const Sid* sid : unique) aclSize += sizeof(ACCESS_ALLOWED_ACE) + static_cast<DWORD>(sid->size());
    acl_.assign(aclSize, 0);
    PACL acl = reinterpret_cast<PACL>(acl_.data());
    if (!InitializeAcl(acl, aclSize, ACL_REVISION)) return;
    DWORD flags = kind == Kind::kInnerFile ? 0 : OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    if (kind != Kind::kMadeFolder) flags |= INHERITED_ACE;
    for (const Sid* sid : unique)
      if (!AddAccessAllowedAceEx(acl, ACL_REVISION, flags, FILE_ALL_ACCESS, const_cast<BYTE*>(sid->data()))) return;
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE))
      return;
    if (kind == Kind::kMadeFolder &&
        !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
      return;
    ready_ = true;
  }
  RecordAccessList(const RecordAccessList&) = delete;
  RecordAccessList& operator=(const RecordAccessList&) = delete;
  // nullptr when the list could not be made.
  SECURITY_DESCRIPTOR* Descriptor() { return ready_ ? &descriptor_ : nullptr; }
  bool ApplyTo(HANDLE handle) {
    return ready_ && SetKernelObjectSecurity(handle, DACL_SECURITY_INFORMATION, &descriptor_) != FALSE;
  }

 private:
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_ = {};
  bool ready_ = false;
};

// Whether the open folder lists nothing but "." and "..".
bool IsEmptyHeldFolder(HANDLE folder, DWORD& error) {
  error = 0;
  std::vector<BYTE> buffer(64 * 1024);
  FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
  for (;;) {
    if (!GetFileInformationByHandleEx(folder, kind, buffer.data(), static_cast<DWORD>(buffer.size()))) {
      DWORD last = GetLastError();
      if (last == ERROR_NO_MORE_FILES) return true;
      error = last;
      return false;
    }
    kind = FileIdBothDirectoryInfo;
    for (size_t at = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
      const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") return false;
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
}

// Whether the open folder's owner is SYSTEM, Administrators or this
// program's own account.
bool IsOwnerTrusted(HANDLE folder, DWORD& error) {
  error = 0;
  std::vector<BYTE> descriptor(1024);
  DWORD needed = 0;
  if (!GetKernelObjectSecurity(folder, OWNER_SECURITY_INFORMATION, descriptor.data(),
                               static_cast<DWORD>(descriptor.size()), &needed)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0 || needed > 1u << 20) {
      error = GetLastError();
      return false;
    }
    descriptor.resize(needed);
    if (!GetKernelObjectSecurity(folder, OWNER_SECURITY_INFORMATION, descriptor.data(),
                                 static_cast<DWORD>(descriptor.size()), &needed)) {
      error = GetLastError();
      return false;
    }
  }
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) || !owner || !IsValidSid(owner))
    return false;
  Sid system, admins, own;
  return (WellKnownSid(WinLocalSystemSid, system) && EqualSid(owner, system.data())) ||
         (WellKnownSid(WinBuiltinAdministratorsSid, admins) && EqualSid(owner, admins.data())) ||
         (OwnAccountSid(own) && EqualSid(owner, own.data()));
}

RecordOutcome FromSaveOutcome(const SaveOutcome& outcome) {
  RecordOutcome record;
  record.error = outcome.error;
  if (outcome.refusal == SaveRefusal::FolderIsLink || outcome.refusal == SaveRefusal::FileIsLink)
    record.refusal = RecordRefusal::kFolderIsLink;
  else if (outcome.refusal != SaveRefusal::None)
    record.refusal = RecordRefusal::kNotAFolder;
  return record;
}

std::wstring WideOf(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// What one recording made inside its folder, each still open, so that a
// failure can remove it all and a success can let the user in.
struct MadeInside {
  std::vector<std::wstring> folderNames;
  std::vector<ScopedHandle> folders;
  std::vector<ScopedHandle> files;
  // Deletes everything made (files first, then their folders).
  void Remove() {
    for (ScopedHandle& file : files) DeleteWhenClosed(file.Get());
    files.clear();
    for (ScopedHandle& folder : folders) DeleteWhenClosed(folder.Get());
    folders.clear();
  }
};

const DWORD kMadeAccess = READ_CONTROL | WRITE_DAC | DELETE | FILE_READ_ATTRIBUTES;

// Writes every file new, relative to the held folder `root`.
RecordOutcome WriteInside(HANDLE root, const std::vector<MachineFolderFile>& files, MadeInside& made) {
  RecordOutcome outcome;
  for (const MachineFolderFile& file : files) {
    std::wstring relative = WideOf(file.path);
    for (wchar_t& c : relative)
      if (c == L'/') c = L'\\';
    HANDLE parent = root;
    size_t slash = relative.rfind(L'\\');
    if (slash != std::wstring::npos) {
      const std::wstring sub = relative.substr(0, slash);
      size_t known = made.folderNames.size();
      for (size_t i = 0; i < made.folderNames.size(); ++i)
        if (made.folderNames[i] == sub) known = i;
      if (known == made.folderNames.size()) {
        void* opened = nullptr;
        outcome.error = OpenRelative(root, sub, FILE_LIST_DIRECTORY | FILE_TRAVERSE | kMadeAccess,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_CREATE, FILE_DIRECTORY_FILE, nullptr,
                                     opened);
        if (outcome.error) return outcome;
        made.folderNames.push_back(sub);
        made.folders.emplace_back(static_cast<HANDLE>(opened));
      }
      parent = made.folders[known].Get();
      relative = relative.substr(slash + 1);
    }
    void* opened = nullptr;
    outcome.error = OpenRelative(parent, relative, GENERIC_WRITE | kMadeAccess, 0, FILE_CREATE,
                                 FILE_NON_DIRECTORY_FILE, nullptr, opened);
    if (outcome.error) return outcome;
    made.files.emplace_back(static_cast<HANDLE>(opened));
    outcome.error = WriteAllBytes(made.files.back().Get(), file.bytes.data(), file.bytes.size());
    if (outcome.error) return outcome;
  }
  return outcome;
}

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
  if (root.size() <= PathRootLength(root)) {
    outcome.refusal = RecordRefusal::kFolderNotEmpty;  // a drive or share itself
    return outcome;
  }
  // The folders made here: SYSTEM, Administrators and this program's
  // account; on a share also the owner of each file (the server knows this
  // computer's SYSTEM only as the computer's account, which owns what it
  // makes there).
  std::vector<Sid> sids(2);
  Sid own;
  if (!WellKnownSid(WinLocalSystemSid, sids[0]) || !WellKnownSid(WinBuiltinAdministratorsSid, sids[1]) ||
      !OwnAccountSid(own)) {
    outcome.error = ERROR_INVALID_SECURITY_DESCR;
    return outcome;
  }
  sids.push_back(own);
  Sid ownerRights;
  if (IsOnShare(root) && WellKnownSid(WinCreatorOwnerRightsSid, ownerRights)) sids.push_back(ownerRights);
  RecordAccessList madeList(sids, RecordAccessList::Kind::kMadeFolder);
  if (!madeList.Descriptor()) {
    outcome.error = ERROR_INVALID_SECURITY_DESCR;
    return outcome;
  }
  // Every folder on the way stays held until the last file is written.
  HeldFolderPath held;
  SaveOutcome walked = HoldFolderPath(root, true, madeList.Descriptor(), held, READ_CONTROL | WRITE_DAC);
  outcome = FromSaveOutcome(walked);
  const bool madeIt = !held.made.empty() && held.made.back();
  if (outcome.Written() && !madeIt) {
    // A folder that was there: empty, and nobody else's.
    DWORD error = 0;
    bool empty = IsEmptyHeldFolder(static_cast<HANDLE>(held.Folder()), error);
    bool trusted = !error && IsOwnerTrusted(static_cast<HANDLE>(held.Folder()), error);
    if (error) {
      outcome.error = error;
    } else {
      outcome.refusal = CheckRecordFolder(kAttributeDirectory, 0, empty, trusted);
    }
  }
  MadeInside inside;
  if (outcome.Written()) outcome = WriteInside(static_cast<HANDLE>(held.Folder()), files, inside);
  if (!outcome.Written()) {
    inside.Remove();
    held.RemoveMadeFolders();
    return outcome;
  }
  // Written: now the logged-on user may read (and remove) it too. A folder
  // of the user's own passed on its list already.
  Sid user;
  if (madeIt && InteractiveUserSid(user)) {
    sids.push_back(user);
    RecordAccessList folderList(sids, RecordAccessList::Kind::kMadeFolder);
    RecordAccessList innerFolders(sids, RecordAccessList::Kind::kInnerFolder);
    RecordAccessList innerFiles(sids, RecordAccessList::Kind::kInnerFile);
    for (size_t i = 0; i < held.handles.size(); ++i)
      if (held.made[i]) folderList.ApplyTo(static_cast<HANDLE>(held.handles[i]));
    for (ScopedHandle& handle : inside.folders) innerFolders.ApplyTo(handle.Get());
    for (ScopedHandle& handle : inside.files) innerFiles.ApplyTo(handle.Get());
  }
  // Closing the files reports a write the system had kept back.
  for (ScopedHandle& file : inside.files)
    if (!CloseHandle(file.Release()) && outcome.error == 0) outcome.error = GetLastError();
  return outcome;
}
