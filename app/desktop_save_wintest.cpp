// The desktop save on a real file system (Wine): the file is replaced whole,
// and links the user could plant (a hard link, a symbolic link under the
// report's name, a desktop folder turned into a junction) are refused with
// nothing written through them.
#include <windows.h>
#include <shlobj.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/desktop_save.h"
#include "tests/wine/scratch_files.h"

namespace {

std::wstring TempRoot() { return ScratchFolder(L"KestrixSaveTest"); }

std::wstring MadeFolder(const std::wstring& path) {
  CreateDirectoryW(path.c_str(), nullptr);
  return path;
}

void WriteFileText(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD wrote = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
  CloseHandle(f);
}

// Attributes of the name itself, links not followed.
DWORD OwnAttributes(const std::wstring& path) {
  WIN32_FIND_DATAW data = {};
  HANDLE find = FindFirstFileW(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  FindClose(find);
  return data.dwFileAttributes;
}

bool IsReparsePoint(const std::wstring& path) {
  DWORD a = OwnAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A junction (mount point) at `link`, an empty folder, to `target`.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
  if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
  HANDLE dir = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (dir == INVALID_HANDLE_VALUE) return false;
  std::wstring substitute = L"\\??\\" + target;
  // REPARSE_DATA_BUFFER, mount point form: the header, four lengths and
  // offsets, then the substitute and print names, each zero-terminated.
  std::string buffer(8 + 8 + (substitute.size() + 1 + target.size() + 1) * sizeof(wchar_t), '\0');
  auto put16 = [&](size_t at, size_t value) {
    buffer[at] = static_cast<char>(value & 0xFF);
    buffer[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  memcpy(&buffer[0], &tag, 4);
  put16(4, buffer.size() - 8);
  put16(8, 0);
  put16(10, substitute.size() * sizeof(wchar_t));
  put16(12, (substitute.size() + 1) * sizeof(wchar_t));
  put16(14, target.size() * sizeof(wchar_t));
  memcpy(&buffer[16], substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
  memcpy(&buffer[16 + (substitute.size() + 1) * sizeof(wchar_t)], target.c_str(), (target.size() + 1) * sizeof(wchar_t));
  DWORD returned = 0;
  BOOL set = DeviceIoControl(dir, FSCTL_SET_REPARSE_POINT, &buffer[0], static_cast<DWORD>(buffer.size()), nullptr, 0,
                             &returned, nullptr);
  CloseHandle(dir);
  return set && IsReparsePoint(link);
}

bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target, DWORD flags) {
  using Create = BOOLEAN(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
  auto create = reinterpret_cast<Create>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CreateSymbolicLinkW")));
  if (!create) return false;
  // 2: SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE (Windows 10 developer mode).
  if (!create(link.c_str(), target.c_str(), flags | 2) && !create(link.c_str(), target.c_str(), flags)) return false;
  return IsReparsePoint(link);
}

const std::wstring kName = L"Kestrix.txt";

}  // namespace

TEST(DesktopSaveWine, ReplacesTheWholeFile) {
  std::wstring desk = MadeFolder(TempRoot() + L"\\Desktop");
  SaveOutcome first = SaveFileInFolder(desk, kName, "报告\r\n第二行\r\n");
  EXPECT_TRUE(first.Saved()) << first.error;
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "报告\r\n第二行\r\n");
  // A longer file before, a shorter report now: nothing of the old file stays.
  WriteFileText(desk + L"\\" + kName, std::string(20000, 'x'));
  EXPECT_TRUE(SaveFileInFolder(desk + L"\\", kName, "短").Saved());
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "短");
  // A hidden or read-only-looking attribute set by the user does not stop it.
  SetFileAttributesW((desk + L"\\" + kName).c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(SaveFileInFolder(desk, kName, "再次").Saved());
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "再次");
  // An empty report gives an empty file.
  EXPECT_TRUE(SaveFileInFolder(desk, kName, "").Saved());
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "");
}

TEST(DesktopSaveWine, FailuresAreNotSuccess) {
  std::wstring root = TempRoot();
  // No such folder.
  SaveOutcome missing = SaveFileInFolder(root + L"\\NoDesktop", kName, "x");
  EXPECT_FALSE(missing.Saved());
  EXPECT_NE(missing.error, 0u);
  // The desktop path is a file.
  WriteFileText(root + L"\\AFile", "keep");
  SaveOutcome notFolder = SaveFileInFolder(root + L"\\AFile", kName, "x");
  EXPECT_EQ(notFolder.refusal, SaveRefusal::FolderIsNotFolder);
  EXPECT_EQ(ReadFileText(root + L"\\AFile"), "keep");
  // A folder in the report's place.
  std::wstring desk = MadeFolder(root + L"\\Desktop");
  MadeFolder(desk + L"\\" + kName);
  EXPECT_FALSE(SaveFileInFolder(desk, kName, "x").Saved());
  EXPECT_NE(OwnAttributes(desk + L"\\" + kName) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(DesktopSaveWine, RefusesAHardLinkToAnotherFile) {
  std::wstring root = TempRoot();
  std::wstring desk = MadeFolder(root + L"\\Desktop");
  std::wstring precious = root + L"\\precious.ini";
  WriteFileText(precious, "[system]\r\nkeep=1\r\n");
  ASSERT_TRUE(CreateHardLinkW((desk + L"\\" + kName).c_str(), precious.c_str(), nullptr));
  SaveOutcome outcome = SaveFileInFolder(desk, kName, "report");
  EXPECT_EQ(outcome.refusal, SaveRefusal::FileHasOtherNames);
  EXPECT_EQ(ReadFileText(precious), "[system]\r\nkeep=1\r\n") << "the write went through the hard link";
}

TEST(DesktopSaveWine, RefusesASymbolicLinkUnderTheReportName) {
  std::wstring root = TempRoot();
  std::wstring desk = MadeFolder(root + L"\\Desktop");
  std::wstring precious = root + L"\\precious.ini";
  WriteFileText(precious, "keep");
  if (!MakeSymbolicLink(desk + L"\\" + kName, precious, 0))
    GTEST_SKIP() << "this system makes no file symbolic links (CreateSymbolicLinkW); CheckSaveFile covers the rule";
  SaveOutcome outcome = SaveFileInFolder(desk, kName, "report");
  EXPECT_EQ(outcome.refusal, SaveRefusal::FileIsLink);
  EXPECT_EQ(ReadFileText(precious), "keep");
}

TEST(DesktopSaveWine, RefusesADesktopThatIsALink) {
  std::wstring root = TempRoot();
  std::wstring elsewhere = MadeFolder(root + L"\\Elsewhere");
  std::wstring junction = root + L"\\Desktop";
  std::wstring symlink = root + L"\\Desktop2";
  bool madeJunction = MakeJunction(junction, elsewhere);
  bool madeSymlink = MakeSymbolicLink(symlink, elsewhere, 1 /* SYMBOLIC_LINK_FLAG_DIRECTORY */);
  if (!madeJunction && !madeSymlink)
    GTEST_SKIP() << "this system makes neither junctions (FSCTL_SET_REPARSE_POINT) nor directory symbolic links; "
                    "CheckSaveFolder covers the rule";
  if (madeJunction) {
    EXPECT_EQ(SaveFileInFolder(junction, kName, "report").refusal, SaveRefusal::FolderIsLink);
  }
  if (madeSymlink) {
    EXPECT_EQ(SaveFileInFolder(symlink, kName, "report").refusal, SaveRefusal::FolderIsLink);
  }
  EXPECT_EQ(OwnAttributes(elsewhere + L"\\" + kName), INVALID_FILE_ATTRIBUTES) << "a file was made through the link";
}

TEST(DesktopSaveWine, SaveFolderIsThisUsersDesktop) {
  // Under Wine the shell runs as the same account, so the folder is the
  // program's own desktop, which exists afterwards.
  std::wstring folder;
  ASSERT_EQ(FindSaveFolder(nullptr, folder), 0u);
  wchar_t own[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, own)));
  EXPECT_EQ(folder, std::wstring(own));
  DWORD attributes = GetFileAttributesW(folder.c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(DesktopSaveWine, TheDesktopCannotBeMovedAwayDuringTheSave) {
  // While the save holds the folder, nobody can rename it and put a link
  // in its place. A hold of the same kind is taken here, as another program
  // would meet it.
  std::wstring root = TempRoot();
  std::wstring desk = MadeFolder(root + L"\\Desktop");
  HANDLE held = CreateFileW(desk.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(MoveFileExW(desk.c_str(), (root + L"\\Moved").c_str(), 0));
  CloseHandle(held);
  // A program holding the desktop with delete access does not stop the save.
  HANDLE deleter = CreateFileW(desk.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(deleter, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SaveFileInFolder(desk, kName, "x").Saved());
  CloseHandle(deleter);
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "x");
}

TEST(DesktopSaveWine, NewOnlyNeverOpensAnExistingName) {
  std::wstring desk = MadeFolder(TempRoot() + L"\\Desktop");
  EXPECT_TRUE(SaveFileInFolder(desk, kName, "first", true).Saved());
  SaveOutcome second = SaveFileInFolder(desk, kName, "second", true);
  EXPECT_FALSE(second.Saved());
  EXPECT_EQ(second.error, static_cast<unsigned long>(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadFileText(desk + L"\\" + kName), "first");
}

TEST(DesktopSaveWine, TheUserScopeImpersonatesOnlyWhileItLives) {
  {
    SaveUserScope user;
    ASSERT_EQ(user.error(), 0u);
    HANDLE thread = nullptr;
    bool hasToken = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &thread) != 0;
    if (hasToken) CloseHandle(thread);
    EXPECT_EQ(hasToken, user.token() != nullptr);
    // The save's user finds its desktop and writes there.
    std::wstring folder;
    EXPECT_EQ(FindSaveFolder(user.token(), folder), 0u);
    std::wstring desk = MadeFolder(TempRoot() + L"\\Desktop");
    EXPECT_TRUE(SaveFileInFolder(desk, kName, "as the user").Saved());
  }
  HANDLE thread = nullptr;
  EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &thread));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));
}
