// /save PATH on a real file system (Wine): a folder target gets the
// computer's name and a number rather than overwriting, a file target is
// replaced whole, a folder that does not exist is a failure.
#include <windows.h>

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

TEST(QuietSaveWine, AMissingFolderIsAFailure) {
  std::wstring root = TempRoot();
  std::wstring written;
  SaveOutcome inMissing = SaveReportToPath(root + L"\\missing\\r.txt", L"PC", "x", written);
  EXPECT_FALSE(inMissing.Saved());
  EXPECT_NE(inMissing.error, 0u);
  SaveOutcome missingFolder = SaveReportToPath(root + L"\\missing\\", L"PC", "x", written);
  EXPECT_EQ(missingFolder.error, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW((root + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}
