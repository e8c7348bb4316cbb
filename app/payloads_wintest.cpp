// Payload extraction on a real Windows API (Wine): folders, the locked-down
// work folder, and the check that refuses a file whose bytes differ.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <cstring>

#include "app/payloads.h"

namespace {

Text TempRoot() {
  char buffer[MAX_PATH + 1] = {};
  DWORD n = GetTempPathA(MAX_PATH, buffer);
  Text root(buffer, n);
  if (!root.empty() && root.back() != '\\') root += "\\";
  return root + "KestrixPayloadTest" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
}

bool IsFolder(const Text& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

const unsigned char kTool[] = {'M', 'Z', 0x90, 0x00, 0x03, 'k', 'x'};
const unsigned char kList[] = "#\tVersion: 2026.03.06\n";

}  // namespace

TEST(PayloadsWine, CreateFolderPathMakesEveryLevel) {
  Text root = TempRoot();
  // A doubled backslash inside the path, as the work folder has.
  Text deep = root + "\\\\a\\b\\c\\";
  EXPECT_TRUE(CreateFolderPath(deep));
  EXPECT_TRUE(IsFolder(root + "\\a\\b\\c"));
  EXPECT_TRUE(CreateFolderPath(deep));  // existing folders stay
  // A path under a file cannot be made.
  HANDLE f = CreateFileA((root + "\\file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  EXPECT_FALSE(CreateFolderPath(root + "\\file\\sub"));
}

TEST(PayloadsWine, WritesPayloadsAndRefusesChangedBytes) {
  Text folder = TempRoot() + "\\SysTemInfo\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  EXPECT_TRUE(IsFolder(folder));
  std::vector<PayloadFile> files = {{"\\Tarnbiosinfo.exe", kTool, sizeof kTool},
                                    {"\\pci.ids", kList, sizeof kList - 1}};
  EXPECT_EQ(WritePayloadFiles(folder, files), 2);
  Text tool = folder + "\\Tarnbiosinfo.exe";
  EXPECT_TRUE(FileHoldsExactly(tool, kTool, sizeof kTool));
  // A second start replaces the files with the same content.
  EXPECT_EQ(WritePayloadFiles(folder, files), 2);
  // One changed byte, a longer file and a shorter file are all refused.
  const unsigned char changed[] = {'M', 'Z', 0x90, 0x00, 0x03, 'k', 'X'};
  EXPECT_FALSE(FileHoldsExactly(tool, changed, sizeof changed));
  EXPECT_FALSE(FileHoldsExactly(tool, kTool, sizeof kTool - 1));
  HANDLE h = CreateFileA(tool.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD wrote = 0;
  WriteFile(h, "!", 1, &wrote, nullptr);
  CloseHandle(h);
  EXPECT_FALSE(FileHoldsExactly(tool, kTool, sizeof kTool));
  EXPECT_FALSE(FileHoldsExactly(folder + "\\missing.exe", kTool, sizeof kTool));
  // A file held open for writing by someone else is not read as verified.
  h = CreateFileA(tool.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WritePayloadFiles(folder, {files[0]}), 0);
  CloseHandle(h);
  EXPECT_EQ(WritePayloadFiles(folder, {files[0]}), 1);
}

TEST(PayloadsWine, WorkFolderIsCreatedLockedDown) {
  Text folder = TempRoot() + "\\Locked\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                  nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_NE(dacl, nullptr);
  // Exactly SYSTEM and Administrators, nothing inherited from the parent.
  // (Wine keeps file access lists as Unix modes and shows its own user in
  // place of Administrators, so only the count is checked there.)
  EXPECT_EQ(dacl->AceCount, 2);
  bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  BYTE admins[SECURITY_MAX_SID_SIZE];
  BYTE system[SECURITY_MAX_SID_SIZE];
  DWORD adminsSize = sizeof admins, systemSize = sizeof system;
  ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize));
  ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize));
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, &ace));
    ACCESS_ALLOWED_ACE* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(allowed->Header.AceFlags & INHERITED_ACE, 0);
    PSID sid = reinterpret_cast<PSID>(&allowed->SidStart);
    char* name = nullptr;
    ConvertSidToStringSidA(sid, &name);
    if (!wine) {
      EXPECT_TRUE(EqualSid(sid, admins) || EqualSid(sid, system)) << i << " " << (name ? name : "?");
    }
    LocalFree(name);
  }
  LocalFree(descriptor);
  // A second call keeps the folder it made.
  Text again = folder;
  EXPECT_TRUE(SecureWorkFolder(again));
  EXPECT_EQ(again, folder);
}

TEST(PayloadsWine, ForeignFolderIsNotTrusted) {
  // A folder made with the parent's inherited access list (as anyone could
  // have made it) is moved aside and replaced by a locked-down one.
  Text root = TempRoot();
  ASSERT_TRUE(CreateFolderPath(root + "\\Planted"));
  HANDLE f = CreateFileA((root + "\\Planted\\version.dll").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  Text folder = root + "\\Planted\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  EXPECT_EQ(GetFileAttributesA((folder + "version.dll").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the planted file must not be in the work folder";
}

namespace {

bool Exists(const Text& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeFile(const Text& path, const char* text) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
  DWORD wrote = 0;
  WriteFile(f, text, static_cast<DWORD>(strlen(text)), &wrote, nullptr);
  CloseHandle(f);
}

}  // namespace

TEST(PayloadsWine, WorkFolderGoesWhenNobodyHoldsIt) {
  Text folder = TempRoot() + "\\SysTemInfo\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  std::vector<PayloadFile> files = {{"\\Tarnbiosinfo.exe", kTool, sizeof kTool},
                                    {"\\pci.ids", kList, sizeof kList - 1}};
  ASSERT_EQ(WritePayloadFiles(folder, files), 2);
  MakeFile(folder + "GraphicsLoad.dll", "[x]\r\n");
  SetFileAttributesA((folder + "GraphicsLoad.dll").c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CreateFolderPath(folder + "sub\\deeper"));
  MakeFile(folder + "sub\\deeper\\note.txt", "n");

  // While a program (this one, or a second start) holds it, it stays whole.
  // (The program holds and removes only a folder SecureWorkFolder gave.)
  void* hold = HoldWorkFolder(folder);
  ASSERT_NE(hold, nullptr);
  void* second = HoldWorkFolder(folder);
  EXPECT_NE(second, nullptr) << "a second start could not use the same folder";
  EXPECT_FALSE(RemoveWorkFolderIfUnused(folder));
  EXPECT_TRUE(Exists(folder + "pci.ids"));
  CloseHandle(hold);
  EXPECT_FALSE(RemoveWorkFolderIfUnused(folder));
  EXPECT_TRUE(Exists(folder + "pci.ids"));
  if (second) CloseHandle(second);
  EXPECT_TRUE(RemoveWorkFolderIfUnused(folder));
  EXPECT_FALSE(Exists(folder));
  // Nothing left to remove, and a folder that is not locked down is never held.
  EXPECT_FALSE(RemoveWorkFolderIfUnused(folder));
}

TEST(PayloadsWine, RemovingTheWorkFolderLeavesLinkedFoldersAlone) {
  // A junction inside the work folder goes as a junction; the folder it
  // points to keeps its files.
  Text root = TempRoot();
  Text folder = root + "\\SysTemInfo\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  ASSERT_TRUE(CreateFolderPath(root + "\\Outside"));
  MakeFile(root + "\\Outside\\keep.txt", "keep");
  // The temporary folder's path is ASCII here.
  std::wstring link = std::wstring(folder.begin(), folder.end()) + L"link";
  Text outside = root + "\\Outside";
  std::wstring target(outside.begin(), outside.end());
  using Create = BOOLEAN(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
  auto create = reinterpret_cast<Create>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CreateSymbolicLinkW")));
  bool made = create && create(link.c_str(), target.c_str(), 1 /* directory */);
  DWORD attributes = GetFileAttributesW(link.c_str());
  WIN32_FIND_DATAW data = {};
  HANDLE find = made ? FindFirstFileW(link.c_str(), &data) : INVALID_HANDLE_VALUE;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  if (!made || attributes == INVALID_FILE_ATTRIBUTES || !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "this system makes no directory symbolic links";
  EXPECT_TRUE(RemoveWorkFolderIfUnused(folder));
  EXPECT_FALSE(Exists(folder));
  EXPECT_TRUE(Exists(root + "\\Outside\\keep.txt"));
}

TEST(PayloadsWine, PrunesOnlyLockedDownLeftovers) {
  Text root = TempRoot();
  Text workFolder = root + "\\SysTemInfo\\";
  struct Leftover {
    const char* name;
    bool lockedDown;
    bool held;
    bool pruned;
  } leftovers[] = {
      {"SysTemInfo-0123456789ABCDEF", true, false, true},            // a fresh folder of an earlier start
      {"SysTemInfo.untrusted-89ABCDEF01234567", true, false, true},  // an earlier folder moved aside
      {"SysTemInfo.untrusted-0000000011111111", false, false, false},  // a foreign one moved aside
      {"SysTemInfo-FEDCBA9876543210", true, true, false},           // in use by a running start
      {"SysTemInfo-keep", true, false, false},                       // not a name the program makes
  };
  // Wine keeps no owners: every folder there belongs to the one account, so
  // no leftover passes the lock-down check and none may be removed.
  bool ownersKept = true;
  std::vector<void*> holds;
  for (const Leftover& l : leftovers) {
    Text path = root + "\\" + l.name + "\\";
    if (l.lockedDown) {
      Text made = path;
      ASSERT_TRUE(SecureWorkFolder(made));
      ASSERT_EQ(made, path);
      ownersKept = ownersKept && IsLockedDownWorkFolder(path);
    } else {
      ASSERT_TRUE(CreateFolderPath(path));
    }
    MakeFile(path + "pci.ids", "x");
    if (l.held) holds.push_back(HoldWorkFolder(path));
  }
  ASSERT_TRUE(SecureWorkFolder(workFolder));
  MakeFile(workFolder + "pci.ids", "x");
  PruneLeftoverWorkFolders(workFolder);
  if (!ownersKept) std::printf("note: this file system keeps no owners; no leftover is locked down\n");
  for (const Leftover& l : leftovers) {
    EXPECT_EQ(!Exists(root + "\\" + l.name), l.pruned && ownersKept) << l.name;
    if (!l.lockedDown) {
      EXPECT_FALSE(IsLockedDownWorkFolder(root + "\\" + l.name)) << l.name;
    }
  }
  EXPECT_TRUE(Exists(workFolder + "pci.ids")) << "the work folder itself is not a leftover";
  for (void* h : holds) {
    if (h) CloseHandle(h);
  }
}

TEST(PayloadsWine, TheHeldWorkFolderIsTheCheckedOneAndStaysInPlace) {
  Text root = TempRoot();
  Text folder = root + "\\SysTemInfo\\";
  void* hold = SecureAndHoldWorkFolder(folder);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(folder, root + "\\SysTemInfo\\");
  // Held, it can be neither renamed (to put another folder in its place)
  // nor removed.
  Text bare = root + "\\SysTemInfo";
  EXPECT_FALSE(MoveFileExA(bare.c_str(), (root + "\\Moved").c_str(), 0));
  EXPECT_FALSE(RemoveWorkFolderIfUnused(folder));
  EXPECT_TRUE(IsFolder(bare));
  // A folder made with the parent's access list, as anyone could make it,
  // fails the same check on its handle.
  ASSERT_TRUE(CreateFolderPath(root + "\\Open"));
  void* open = HoldWorkFolder(root + "\\Open\\");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(IsLockedDownHeldFolder(open));
  CloseHandle(open);
  EXPECT_FALSE(IsLockedDownHeldFolder(nullptr));

  // A second start while the first holds the folder gets a held, locked
  // down folder too (the same one where the file system keeps owners, a
  // fresh sibling where it does not and the first cannot be moved aside).
  Text second = root + "\\SysTemInfo\\";
  void* secondHold = SecureAndHoldWorkFolder(second);
  ASSERT_NE(secondHold, nullptr);
  EXPECT_TRUE(IsFolder(second.substr(0, second.size() - 1)));
  EXPECT_TRUE(IsFolder(bare));
  CloseHandle(secondHold);
  CloseHandle(hold);
  EXPECT_TRUE(RemoveWorkFolderIfUnused(folder));
  if (second != folder) {
    EXPECT_TRUE(RemoveWorkFolderIfUnused(second));
  }
}

namespace {

DWORD WINAPI RemoveFolderThread(LPVOID folder) {
  return RemoveWorkFolderIfUnused(*static_cast<const Text*>(folder)) ? 1 : 0;
}

}  // namespace

TEST(PayloadsWine, RemovalWaitsWhileAnotherStartWorksOnTheFolder) {
  Text folder = TempRoot() + "\\SysTemInfo\\";
  ASSERT_TRUE(SecureWorkFolder(folder));
  // Another start, between making sure of the folder and holding it.
  std::unique_ptr<WorkFolderLock> lock(new WorkFolderLock);
  ASSERT_TRUE(lock->owned());
  HANDLE remover = CreateThread(nullptr, 0, RemoveFolderThread, &folder, 0, nullptr);
  ASSERT_NE(remover, nullptr);
  EXPECT_EQ(WaitForSingleObject(remover, 500), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(IsFolder(folder));
  // It holds the folder before it lets go: the removal then leaves it.
  void* hold = HoldWorkFolder(folder);
  ASSERT_NE(hold, nullptr);
  lock.reset();
  ASSERT_EQ(WaitForSingleObject(remover, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD removed = 2;
  GetExitCodeThread(remover, &removed);
  CloseHandle(remover);
  EXPECT_EQ(removed, 0u);
  EXPECT_TRUE(IsFolder(folder));
  CloseHandle(hold);
  EXPECT_TRUE(RemoveWorkFolderIfUnused(folder));
}
