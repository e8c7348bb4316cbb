// /save PATH on a real file system (Wine): a folder target (made when it
// does not exist yet) gets the computer's name and a number rather than
// overwriting, a file target is replaced whole in a folder that exists, a
// file the save made and then refused does not stay, and the file goes
// into the folder that was opened whatever its name holds afterwards.
#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <string>

#include "app/quiet_run.h"
#include "tests/wine/scratch_files.h"

namespace {

std::wstring TempRoot() { return ScratchFolder(L"KestrixQuietTest"); }

}  // namespace

TEST(QuietSaveWine, AFolderGetsTheComputersNameAndANumber) {
  std::wstring root = TempRoot();
  std::wstring written;
  EXPECT_TRUE(SaveReportToPath(root, L"PC:1", "one\r\n", written).Saved());
  EXPECT_TRUE(written == root + L"\\PC_1.txt");
  EXPECT_EQ(ReadFileText(root + L"\\PC_1.txt"), "one\r\n");
  // The trailing backslash names the same folder; the first file stays.
  EXPECT_TRUE(SaveReportToPath(root + L"\\", L"PC:1", "two\r\n", written).Saved());
  EXPECT_TRUE(written == root + L"\\PC_1 (2).txt");
  EXPECT_EQ(ReadFileText(root + L"\\PC_1.txt"), "one\r\n");
  EXPECT_EQ(ReadFileText(root + L"\\PC_1 (2).txt"), "two\r\n");
}

TEST(QuietSaveWine, AFileIsReplacedWhole) {
  std::wstring root = TempRoot();
  std::wstring target = root + L"\\r.txt";
  std::wstring written;
  ASSERT_TRUE(SaveReportToPath(target, L"PC", std::string(5000, 'x'), written).Saved());
  ASSERT_TRUE(SaveReportToPath(target, L"PC", "short", written).Saved());
  EXPECT_TRUE(written == target);
  EXPECT_EQ(ReadFileText(target), "short");
}

TEST(QuietSaveWine, AFolderThatDoesNotExistYetIsMade) {
  // The README's own example on the first PCs: each gets its own file.
  std::wstring root = TempRoot();
  std::wstring reports = root + L"\\out\\reports";
  std::wstring written;
  ASSERT_TRUE(SaveReportToPath(reports, L"PC-ONE", "one\r\n", written).Saved());
  EXPECT_TRUE(written == reports + L"\\PC-ONE.txt");
  ASSERT_TRUE(SaveReportToPath(reports, L"PC-TWO", "two\r\n", written).Saved());
  EXPECT_TRUE(written == reports + L"\\PC-TWO.txt");
  EXPECT_NE(GetFileAttributesW(reports.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(ReadFileText(reports + L"\\PC-ONE.txt"), "one\r\n");
  EXPECT_EQ(ReadFileText(reports + L"\\PC-TWO.txt"), "two\r\n");
  // A trailing backslash names a folder whatever its name.
  ASSERT_TRUE(SaveReportToPath(root + L"\\r.d\\", L"PC", "x", written).Saved());
  EXPECT_EQ(ReadFileText(root + L"\\r.d\\PC.txt"), "x");
}

TEST(QuietSaveWine, AFileTargetNeedsItsFolder) {
  std::wstring root = TempRoot();
  std::wstring written;
  SaveOutcome inMissing = SaveReportToPath(root + L"\\missing\\r.txt", L"PC", "x", written);
  EXPECT_FALSE(inMissing.Saved());
  EXPECT_NE(inMissing.error, 0u);
  EXPECT_EQ(GetFileAttributesW((root + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
  // A file where a folder is on the way: refused, nothing made, the file kept.
  std::wstring file = root + L"\\a-file";
  HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  EXPECT_EQ(SaveReportToPath(file + L"\\reports", L"PC", "x", written).refusal, SaveRefusal::FolderIsNotFolder);
  EXPECT_EQ(SaveReportToPath(file + L"\\r.txt", L"PC", "x", written).refusal, SaveRefusal::FolderIsNotFolder);
  EXPECT_EQ(ReadFileText(file), "");
}

TEST(QuietSaveWine, NoFreeNameIsARefusal) {
  std::wstring root = TempRoot();
  std::wstring written;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveReportToPath(root, L"PC", "old", written, 3).Saved());
  SaveOutcome full = SaveReportToPath(root, L"PC", "new", written, 3);
  EXPECT_EQ(full.refusal, SaveRefusal::NoFreeName);
  EXPECT_EQ(full.error, 0u);
  EXPECT_EQ(ReadFileText(root + L"\\PC (3).txt"), "old");
  EXPECT_EQ(GetFileAttributesW((root + L"\\PC (4).txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

namespace {

SaveRefusal RefuseEveryFile(void*) { return SaveRefusal::FileIsLink; }

}  // namespace

TEST(QuietSaveWine, AFileMadeAndThenRefusedIsDeleted) {
  std::wstring root = TempRoot();
  HANDLE folder = CreateFileW(root.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  SaveOutcome made = WriteFileInOpenFolder(folder, L"new.txt", "x", false, RefuseEveryFile);
  EXPECT_EQ(made.refusal, SaveRefusal::FileIsLink);
  EXPECT_EQ(GetFileAttributesW((root + L"\\new.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // A file that was there before is refused and kept as it was.
  ASSERT_TRUE(WriteFileInOpenFolder(folder, L"old.txt", "mine", false).Saved());
  EXPECT_EQ(WriteFileInOpenFolder(folder, L"old.txt", "x", false, RefuseEveryFile).refusal, SaveRefusal::FileIsLink);
  EXPECT_EQ(ReadFileText(root + L"\\old.txt"), "mine");
  CloseHandle(folder);
}

TEST(QuietSaveWine, OpensGoIntoTheHeldFolderWhateverItsNameBecomes) {
  std::wstring root = TempRoot();
  std::wstring first = root + L"\\first";
  ASSERT_TRUE(CreateDirectoryW(first.c_str(), nullptr));
  HANDLE folder = CreateFileW(first.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  // The name is taken over by another folder after the folder was opened.
  ASSERT_TRUE(MoveFileW(first.c_str(), (root + L"\\moved").c_str()));
  ASSERT_TRUE(CreateDirectoryW(first.c_str(), nullptr));
  // (Wine cannot read the attributes of a file opened below a folder that
  // was renamed, so the save's own checks are left out here.)
  void* file = nullptr;
  ASSERT_EQ(OpenRelative(folder, L"r.txt", GENERIC_WRITE, 0, FILE_CREATE, FILE_NON_DIRECTORY_FILE, nullptr, file),
            0u);
  DWORD wrote = 0;
  EXPECT_TRUE(WriteFile(static_cast<HANDLE>(file), "held", 4, &wrote, nullptr));
  CloseHandle(static_cast<HANDLE>(file));
  EXPECT_EQ(ReadFileText(root + L"\\moved\\r.txt"), "held");
  EXPECT_EQ(GetFileAttributesW((first + L"\\r.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  CloseHandle(folder);
}
