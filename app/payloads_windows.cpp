#define _CRT_RAND_S
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdlib>
#include <vector>

#include "app/payloads.h"
#include "app/payload_ids.h"
#include "system/command_runner.h"
#include "system/folders.h"
#include "system/image_file.h"
#include "base/code_page.h"
#include "base/files.h"
#include "base/scoped_win.h"

namespace {

std::wstring Wide(const Text& text) { return WideFromText(text); }

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Owner Administrators; full control for SYSTEM and Administrators, passed
// on to everything inside; nothing inherited from the parent.
const wchar_t kSecureFolderSddl[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// The folder without its trailing backslash.
std::wstring Bare(const Text& folder) {
  std::wstring w = Wide(folder);
  while (!w.empty() && (w.back() == L'\\' || w.back() == L'/')) w.pop_back();
  return w;
}

Text RandomHex() {
  unsigned int parts[2] = {0, 0};
  for (unsigned int& p : parts) {
    if (rand_s(&p) != 0) p = GetTickCount() ^ GetCurrentProcessId();
  }
  char buffer[32];
  wsprintfA(buffer, "%08X%08X", parts[0], parts[1]);
  return buffer;
}

bool CreateSecureFolder(const std::wstring& path) {
  ScopedLocalMemory<PSECURITY_DESCRIPTOR> descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kSecureFolderSddl, SDDL_REVISION_1, descriptor.Receive(),
                                                            nullptr))
    return false;
  SECURITY_ATTRIBUTES attributes = {};
  attributes.nLength = sizeof attributes;
  attributes.lpSecurityDescriptor = descriptor.Get();
  return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

bool IsTrustedSid(PSID sid, PSID admins, PSID system, PSID self = nullptr) {
  return sid && IsValidSid(sid) && (EqualSid(sid, admins) || EqualSid(sid, system) || (self && EqualSid(sid, self)));
}

// 1 when the folder is a real folder (no junction or link), owned by
// Administrators or SYSTEM, whose access list lets nobody else create,
// change or delete anything in it.
//
// `madeNow`: this program has just made the folder (so nobody else can have
// prepared it) with that owner and access list. A file system that keeps
// no owners of its own (Wine's) names this process's account in place of
// Administrators; right after making the folder that account is trusted
// too. A folder found from an earlier start gets no such allowance: a
// program of the same account without administrator rights could have made
// it.
bool IsLockedDownFolder(const std::wstring& path, bool madeNow = false) {
  ScopedHandle handle(CreateFileW(path.c_str(), READ_CONTROL,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle) return false;
  bool trusted = false;
  BY_HANDLE_FILE_INFORMATION info = {};
  PSID owner = nullptr;
  PACL dacl = nullptr;
  ScopedLocalMemory<PSECURITY_DESCRIPTOR> descriptor;
  BYTE adminsBuffer[SECURITY_MAX_SID_SIZE];
  BYTE systemBuffer[SECURITY_MAX_SID_SIZE];
  DWORD adminsSize = sizeof adminsBuffer;
  DWORD systemSize = sizeof systemBuffer;
  PSID admins = adminsBuffer;
  PSID system = systemBuffer;
  BYTE selfBuffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  PSID self = nullptr;
  ScopedHandle token;
  if (madeNow && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) {
    DWORD size = 0;
    if (GetTokenInformation(token.Get(), TokenUser, selfBuffer, sizeof selfBuffer, &size))
      self = reinterpret_cast<TOKEN_USER*>(selfBuffer)->User.Sid;
  }
  if (GetFileInformationByHandle(handle.Get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
      !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize) &&
      CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize) &&
      GetSecurityInfo(handle.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                      nullptr, &dacl, nullptr, descriptor.Receive()) == ERROR_SUCCESS &&
      IsTrustedSid(owner, admins, system, self) && dacl) {
    const ACCESS_MASK changing = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                 FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                 GENERIC_ALL;
    trusted = true;
    for (DWORD i = 0; i < dacl->AceCount && trusted; ++i) {
      void* ace = nullptr;
      if (!GetAce(dacl, i, &ace)) {
        trusted = false;
        break;
      }
      ACE_HEADER* header = static_cast<ACE_HEADER*>(ace);
      if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
        // Deny entries only take rights away; any other kind is not ours.
        if (header->AceType != ACCESS_DENIED_ACE_TYPE) trusted = false;
        continue;
      }
      ACCESS_ALLOWED_ACE* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
      bool appliesHere = !(header->AceFlags & INHERIT_ONLY_ACE);
      bool inherits = (header->AceFlags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE)) != 0;
      if ((appliesHere || inherits) && (allowed->Mask & changing) &&
          !IsTrustedSid(reinterpret_cast<PSID>(&allowed->SidStart), admins, system, self))
        trusted = false;
    }
  }
  return trusted;
}

// Removes everything in `folder` and the folder itself. A link inside is
// removed as a link: what it points to is never touched.
bool RemoveTree(const std::wstring& folder, int depth) {
  WIN32_FIND_DATAW entry = {};
  ScopedFind find(depth < 16 ? FindFirstFileW((folder + L"\\*").c_str(), &entry) : INVALID_HANDLE_VALUE);
  if (find) {
    do {
      std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      DWORD attributes = entry.dwFileAttributes;
      bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      if (!link && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!link) RemoveTree(path, depth + 1);
        RemoveDirectoryW(path.c_str());
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find.Get(), &entry));
    find.Reset();  // the search must be closed before its folder can go
  }
  return RemoveDirectoryW(folder.c_str()) != FALSE;
}

// 1 when nobody holds the folder (see HoldWorkFolder) and it is a real
// folder, not a link.
bool IsUnusedRealFolder(const std::wstring& path) {
  ScopedHandle handle(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle) return false;
  BY_HANDLE_FILE_INFORMATION info = {};
  return GetFileInformationByHandle(handle.Get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// An RCDATA resource of this program: its bytes, or nullptr.
const unsigned char* ResourceBytes(int id, std::size_t& size) {
  size = 0;
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
  DWORD bytes = resource ? SizeofResource(nullptr, resource) : 0;
  const unsigned char* data = loaded && bytes ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
  if (data) size = bytes;
  return data;
}

// A payload carried as an RCDATA resource of this program, with its digest
// from the resource `digestId` (64 hex digits).
PayloadFile ResourcePayload(const char* name, int id, int digestId) {
  PayloadFile payload;
  payload.name = name;
  payload.bytes = ResourceBytes(id, payload.size);
  std::size_t digestSize = 0;
  const unsigned char* digest = ResourceBytes(digestId, digestSize);
  if (digest && digestSize >= 64) payload.sha256.assign(reinterpret_cast<const char*>(digest), 64);
  return payload;
}

}  // namespace

bool CreateFolderPath(const Text& path) {
  for (const Text& step : FolderPathSteps(path)) {
    std::wstring wide = Wide(step);
    if (IsFolder(wide)) continue;
    // Each part before a backslash after the first one, then the whole path.
    for (size_t i = wide.find(L'\\'); i != std::wstring::npos; i = wide.find(L'\\', i + 1)) {
      if (i == wide.find(L'\\')) continue;
      CreateDirectoryW(wide.substr(0, i).c_str(), nullptr);
    }
    CreateDirectoryW(wide.c_str(), nullptr);
    if (!IsFolder(wide)) return false;
  }
  return true;
}

bool SecureWorkFolder(Text& folder) {
  std::wstring path = Bare(folder);
  if (path.empty()) return false;
  // The parents (the Windows folder and its Temp folder) are the system's.
  size_t slash = path.find_last_of(L'\\');
  if (slash != std::wstring::npos) {
    Text parent = folder.substr(0, folder.find_last_not_of("\\/") + 1);
    parent = parent.substr(0, parent.find_last_of("\\/"));
    CreateFolderPath(parent);
  }
  // Each folder is checked again right after it is made: what the name
  // holds then is what the program uses.
  if (CreateSecureFolder(path)) return IsLockedDownFolder(path, true);
  if (IsLockedDownFolder(path)) return true;
  // Someone else's folder (or a link): move it aside and start afresh.
  std::wstring aside = path + L".untrusted-" + Wide(RandomHex());
  if (MoveFileExW(path.c_str(), aside.c_str(), 0) && CreateSecureFolder(path)) {
    return IsLockedDownFolder(path, true);
  }
  // It cannot be moved (a file in it is held open): use a fresh folder with
  // a name nobody could have prepared.
  for (int attempt = 0; attempt < 4; ++attempt) {
    Text fresh = folder.substr(0, folder.find_last_not_of("\\/") + 1) + "-" + RandomHex();
    if (CreateSecureFolder(Wide(fresh))) {
      if (!IsLockedDownFolder(Wide(fresh), true)) return false;
      folder = fresh + "\\";
      return true;
    }
  }
  return false;
}

bool FileHoldsExactly(const Text& path, const unsigned char* bytes, size_t size) {
  return bytes && FileHoldsExactly(Wide(path), static_cast<const void*>(bytes), size);
}

int WritePayloadFiles(const Text& folder, const std::vector<PayloadFile>& files) {
  int verified = 0;
  for (const PayloadFile& file : files) {
    if (!file.bytes || file.size == 0) continue;
    if (WriteImageBytesToFile(Wide(folder + file.name), file.bytes, file.size, file.sha256)) ++verified;
  }
  return verified;
}

bool IsLockedDownWorkFolder(const Text& folder) { return IsLockedDownFolder(Bare(folder)); }

void* ExtractPayloads(WorkFolderPaths& paths) {
  paths.workFolder = WindowsFolder() + "\\Temp\\SysTemInfo\\";
  // The folder is made locked down from the start (a folder made with the
  // parent's access list would be open to every user until secured).
  // Without the Windows folder there is no place the program may trust.
  if (!WindowsFolder().empty()) PruneLeftoverWorkFolders(paths.workFolder);
  int safe = WindowsFolder().empty() ? 0 : SecureWorkFolder(paths.workFolder);
  if (safe) CreateFolderPath(paths.workFolder);
  paths.toolPath = paths.workFolder + "\\Tarnbiosinfo.exe";
  paths.regExePath = QualifyPath(SystemFolder() + "\\reg.exe ");
  if (!safe) {
    paths.toolPath.clear();
    return nullptr;
  }
  void* hold = HoldWorkFolder(paths.workFolder);
  // The x64 tool only where Windows runs x64 natively (not on ARM64).
  bool is64 = UsesX64ReportTool(NativeProcessorArchitecture());
  std::vector<PayloadFile> tool;
  tool.push_back(ResourcePayload("\\Tarnbiosinfo.exe", is64 ? kPayloadToolX64 : kPayloadToolX86,
                                 is64 ? kPayloadToolX64Sha256 : kPayloadToolX86Sha256));
  // Only a tool that holds exactly the embedded bytes is ever run: the
  // check after writing is that proof.
  if (WritePayloadFiles(paths.workFolder, tool) != 1) paths.toolPath.clear();
  std::vector<PayloadFile> lists;
  lists.push_back(ResourcePayload("\\pci.ids", kPayloadPciIds, kPayloadPciIdsSha256));
  lists.push_back(ResourcePayload("\\jep106.ids", kPayloadJep106Ids, kPayloadJep106IdsSha256));
  lists.push_back(ResourcePayload("\\usb.ids", kPayloadUsbIds, kPayloadUsbIdsSha256));
  WritePayloadFiles(paths.workFolder, lists);
  return hold;
}

void* HoldWorkFolder(const Text& folder) {
  std::wstring path = Bare(folder);
  if (path.empty()) return nullptr;
  // The system keeps the sharing of a handle that may read, write or delete
  // only: listing the folder is the access that makes the sharing count.
  HANDLE handle = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool RemoveWorkFolderIfUnused(const Text& folder) {
  std::wstring path = Bare(folder);
  if (path.empty() || !IsUnusedRealFolder(path)) return false;
  return RemoveTree(path, 0);
}

void PruneLeftoverWorkFolders(const Text& folder) {
  std::wstring path = Bare(folder);
  size_t slash = path.find_last_of(L'\\');
  if (path.empty() || slash == std::wstring::npos || slash + 1 >= path.size()) return;
  std::wstring parent = path.substr(0, slash);
  std::wstring base = path.substr(slash + 1);
  WIN32_FIND_DATAW entry = {};
  ScopedFind find(FindFirstFileW((parent + L"\\" + base + L"*").c_str(), &entry));
  if (!find) return;
  std::vector<std::wstring> leftovers;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    std::wstring name = entry.cFileName;
    // The names are ASCII: compared as they are.
    Text ascii(name.begin(), name.end());
    bool plain = true;
    for (wchar_t c : name) plain = plain && c < 0x80;
    Text baseAscii(base.begin(), base.end());
    if (plain && IsLeftoverWorkFolderName(baseAscii, ascii)) leftovers.push_back(parent + L"\\" + name);
  } while (FindNextFileW(find.Get(), &entry));
  find.Reset();
  for (const std::wstring& leftover : leftovers) {
    // Only a folder that no standard user could have changed is emptied.
    if (IsLockedDownFolder(leftover) && IsUnusedRealFolder(leftover)) RemoveTree(leftover, 0);
  }
}
