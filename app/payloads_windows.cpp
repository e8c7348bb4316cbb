#include <windows.h>
#include <sddl.h>

#include <vector>

#include "app/payloads.h"
#include "app/payload_ids.h"
#include "system/command_runner.h"
#include "system/folders.h"
#include "system/image_file.h"
#include "base/code_page.h"
#include "base/files.h"
#include "base/scoped_win.h"
#include "base/sha256.h"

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

// 16 hexadecimal digits nobody can foresee well enough to prepare a folder
// of that name before this start makes it (and one that exists only makes
// the start try another). Mixed from the clocks, the process and thread
// and the randomised places of this image and this thread's stack: no
// random source of the system, since rand_s and RtlGenRandom load
// cryptbase.dll by name (on Windows 7 from the program's folder, before
// the system folder, when KB2533623 is missing).
Text RandomHex() {
  static LONG calls = 0;
  struct {
    LARGE_INTEGER counter;
    FILETIME time;
    ULONGLONG ticks;
    DWORD process;
    DWORD thread;
    LONG call;
    const void* stack;
    const void* image;
    MEMORYSTATUSEX memory;
  } seed = {};
  QueryPerformanceCounter(&seed.counter);
  GetSystemTimeAsFileTime(&seed.time);
  seed.ticks = GetTickCount64();
  seed.process = GetCurrentProcessId();
  seed.thread = GetCurrentThreadId();
  seed.call = InterlockedIncrement(&calls);
  seed.stack = &seed;
  seed.image = reinterpret_cast<const void*>(&RandomHex);
  seed.memory.dwLength = sizeof seed.memory;
  GlobalMemoryStatusEx(&seed.memory);
  Sha256 digest;
  digest.Add(&seed, sizeof seed);
  return UpperAscii(digest.FinishHex().substr(0, 16));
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

// Wine keeps no owners of its own: its file system names this process's
// account where Windows names Administrators.
bool IsWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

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
// Administrators; under Wine, right after making the folder, that account
// is trusted too. On Windows only SYSTEM and Administrators are, and a
// folder found from an earlier start never gets the allowance: a program
// of the same account without administrator rights could have made it.
//
// Asked of an open handle (with READ_CONTROL), so that the answer is about
// the very folder the handle holds. The security descriptor is read with
// GetKernelObjectSecurity: GetSecurityInfo would load ntmarta.dll by name.
bool IsLockedDownHandle(HANDLE handle, bool madeNow) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return false;
  bool trusted = false;
  BY_HANDLE_FILE_INFORMATION info = {};
  PSID owner = nullptr;
  PACL dacl = nullptr;
  BOOL ownerDefaulted = FALSE, daclPresent = FALSE, daclDefaulted = FALSE;
  std::vector<unsigned char> descriptor(4096);
  DWORD needed = 0;
  const SECURITY_INFORMATION asked = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  if (!GetKernelObjectSecurity(handle, asked, descriptor.data(), static_cast<DWORD>(descriptor.size()), &needed)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0 || needed > 1u << 20) return false;
    descriptor.resize(needed);
    if (!GetKernelObjectSecurity(handle, asked, descriptor.data(), static_cast<DWORD>(descriptor.size()), &needed))
      return false;
  }
  PSECURITY_DESCRIPTOR read = descriptor.data();
  BYTE adminsBuffer[SECURITY_MAX_SID_SIZE];
  BYTE systemBuffer[SECURITY_MAX_SID_SIZE];
  DWORD adminsSize = sizeof adminsBuffer;
  DWORD systemSize = sizeof systemBuffer;
  PSID admins = adminsBuffer;
  PSID system = systemBuffer;
  BYTE selfBuffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  PSID self = nullptr;
  ScopedHandle token;
  if (madeNow && IsWine() && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) {
    DWORD size = 0;
    if (GetTokenInformation(token.Get(), TokenUser, selfBuffer, sizeof selfBuffer, &size))
      self = reinterpret_cast<TOKEN_USER*>(selfBuffer)->User.Sid;
  }
  if (GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
      !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize) &&
      CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize) &&
      GetSecurityDescriptorOwner(read, &owner, &ownerDefaulted) &&
      GetSecurityDescriptorDacl(read, &daclPresent, &dacl, &daclDefaulted) && daclPresent &&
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

// The folder opened to read its access list, without following a link.
HANDLE OpenFolderToInspect(const std::wstring& path) {
  return CreateFileW(path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool IsLockedDownFolder(const std::wstring& path, bool madeNow = false) {
  ScopedHandle handle(OpenFolderToInspect(path));
  return handle && IsLockedDownHandle(handle.Get(), madeNow);
}

// The folder held as HoldWorkFolder describes, also able to read its
// access list.
HANDLE OpenFolderToHold(const std::wstring& path) {
  // The system keeps the sharing of a handle that may read, write or delete
  // only: listing the folder is the access that makes the sharing count.
  return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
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

WorkFolderLock::WorkFolderLock() {
  ScopedLocalMemory<PSECURITY_DESCRIPTOR> descriptor;
  SECURITY_ATTRIBUTES attributes = {};
  attributes.nLength = sizeof attributes;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;GA;;;SY)(A;;GA;;;BA)", SDDL_REVISION_1,
                                                           descriptor.Receive(), nullptr))
    return;
  attributes.lpSecurityDescriptor = descriptor.Get();
  // A namespace only a member of Administrators can create or open, in
  // every session: nobody else can make (or squat) the lock's name.
  BYTE admins[SECURITY_MAX_SID_SIZE];
  DWORD adminsSize = sizeof admins;
  boundary_ = CreateBoundaryDescriptorW(kWorkFolderNamespace, 0);
  if (boundary_ && CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize) &&
      AddSIDToBoundaryDescriptor(&boundary_, admins)) {
    namespace_ = CreatePrivateNamespaceW(&attributes, boundary_, kWorkFolderNamespace);
    if (!namespace_ && GetLastError() == ERROR_ALREADY_EXISTS)
      namespace_ = OpenPrivateNamespaceW(boundary_, kWorkFolderNamespace);
    if (namespace_)
      mutex_ = CreateMutexW(&attributes, FALSE, (std::wstring(kWorkFolderNamespace) + L"\\WorkFolder").c_str());
  }
  if (!namespace_ && IsWine()) {
    // A system without private namespaces (Wine): the name in the global
    // namespace, or without administrator rights (a test run) the session's.
    mutex_ = CreateMutexW(&attributes, FALSE, kWorkFolderMutexName);
    if (!mutex_) mutex_ = CreateMutexW(&attributes, FALSE, kWorkFolderMutexName + 7);
  }
  if (!mutex_) return;
  DWORD waited = WaitForSingleObject(mutex_, kWorkFolderLockWaitMs);
  owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

WorkFolderLock::~WorkFolderLock() {
  if (owned_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
  if (namespace_) ClosePrivateNamespace(namespace_, 0);
  if (boundary_) DeleteBoundaryDescriptor(boundary_);
}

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

namespace {

// SecureWorkFolder; `madeNow` tells whether the folder it settled on was
// made by this call.
bool SecureFolder(Text& folder, bool& madeNow) {
  madeNow = false;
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
  if (CreateSecureFolder(path)) return madeNow = IsLockedDownFolder(path, true);
  if (IsLockedDownFolder(path)) return true;
  // Someone else's folder (or a link): move it aside and start afresh.
  std::wstring aside = path + L".untrusted-" + Wide(RandomHex());
  if (MoveFileExW(path.c_str(), aside.c_str(), 0) && CreateSecureFolder(path)) {
    return madeNow = IsLockedDownFolder(path, true);
  }
  // It cannot be moved (a file in it is held open): use a fresh folder with
  // a name nobody could have prepared.
  for (int attempt = 0; attempt < 4; ++attempt) {
    Text fresh = folder.substr(0, folder.find_last_not_of("\\/") + 1) + "-" + RandomHex();
    if (CreateSecureFolder(Wide(fresh))) {
      if (!IsLockedDownFolder(Wide(fresh), true)) return false;
      folder = fresh + "\\";
      return madeNow = true;
    }
  }
  return false;
}

}  // namespace

bool SecureWorkFolder(Text& folder) {
  bool madeNow = false;
  return SecureFolder(folder, madeNow);
}

void* SecureAndHoldWorkFolder(Text& folder) {
  bool madeNow = false;
  if (!SecureFolder(folder, madeNow)) return nullptr;
  std::wstring path = Bare(folder);
  ScopedHandle hold(OpenFolderToHold(path));
  // The folder the program goes on with is the one this handle holds (held,
  // it cannot be renamed, moved or removed): it is checked here, and never
  // made again by name.
  if (!hold || !IsLockedDownHandle(hold.Get(), madeNow)) return nullptr;
  return hold.Release();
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
  paths.regExePath = QualifyPath(SystemFolder() + "\\reg.exe ");
  paths.toolPath.clear();
  // Without the Windows folder there is no place the program may trust.
  if (WindowsFolder().empty()) return nullptr;
  // Another start neither removes nor prunes the folder while this one makes
  // sure of it and writes into it.
  WorkFolderLock lock;
  if (lock.owned()) {
    PruneLeftoverWorkFolders(paths.workFolder);
  } else {
    // Without the lock another start may be making sure of the shared
    // folder or removing it: this start takes a folder of its own, with a
    // name nobody can foresee (removed when it closes, or pruned later).
    paths.workFolder = paths.workFolder.substr(0, paths.workFolder.find_last_not_of("\\/") + 1) + "-" + RandomHex() + "\\";
  }
  // The folder is made locked down from the start (a folder made with the
  // parent's access list would be open to every user until secured).
  void* hold = SecureAndHoldWorkFolder(paths.workFolder);
  if (!hold) return nullptr;
  paths.toolPath = paths.workFolder + "\\Tarnbiosinfo.exe";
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
  lists.push_back(ResourcePayload("\\pnp.ids", kPayloadPnpIds, kPayloadPnpIdsSha256));
  WritePayloadFiles(paths.workFolder, lists);
  return hold;
}

void* HoldWorkFolder(const Text& folder) {
  std::wstring path = Bare(folder);
  if (path.empty()) return nullptr;
  HANDLE handle = OpenFolderToHold(path);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool IsLockedDownHeldFolder(void* hold) { return IsLockedDownHandle(static_cast<HANDLE>(hold), false); }

bool RemoveWorkFolderIfUnused(const Text& folder) {
  std::wstring path = Bare(folder);
  if (path.empty()) return false;
  WorkFolderLock lock;
  // Without the lock only a folder of this start's own (a fresh name) goes.
  if (!lock.owned()) {
    Text name = folder.substr(0, folder.find_last_not_of("\\/") + 1);
    name = name.substr(name.find_last_of("\\/") + 1);
    if (name.find('-') == Text::npos) return false;
  }
  if (!IsUnusedRealFolder(path)) return false;
  return RemoveTree(path, 0);
}

void PruneLeftoverWorkFolders(const Text& folder) {
  std::wstring path = Bare(folder);
  size_t slash = path.find_last_of(L'\\');
  if (path.empty() || slash == std::wstring::npos || slash + 1 >= path.size()) return;
  std::wstring parent = path.substr(0, slash);
  std::wstring base = path.substr(slash + 1);
  WorkFolderLock lock;
  if (!lock.owned()) return;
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
