#include "base/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/scoped_win.h"
#include "base/sha256.h"
#include "base/text.h"

namespace {

std::wstring TempPath(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp, length) + name;
}

// The file's bytes, or "<missing>".
Text FileBytes(const std::wstring& path) {
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return "<missing>";
  Text bytes;
  char piece[65536];
  DWORD got = 0;
  while (ReadFile(file.Get(), piece, sizeof piece, &got, nullptr) && got > 0) bytes.append(piece, got);
  return bytes;
}

}  // namespace

TEST(WholeFiles, WriteReplacesTheWholeContent) {
  const std::wstring path = TempPath(L"kx-whole-file.bin");
  // More than one piece, with every byte value and zero bytes in it.
  Text big(2500000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  const Text cases[] = {big, "short", Text("a\0b", 3), ""};
  for (const Text& bytes : cases) {
    ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size())) << bytes.size();
    EXPECT_EQ(FileBytes(path), bytes) << bytes.size();  // nothing of a longer content left
  }
  DeleteFileW(path.c_str());
}

TEST(WholeFiles, FailuresAreReported) {
  EXPECT_FALSE(WriteWholeFile(TempPath(L"kx-no-such-folder\\file.bin"), "x", 1));
  EXPECT_FALSE(WriteWholeFile(L"", "x", 1));
  // A file that another handle holds open without sharing cannot be replaced.
  const std::wstring path = TempPath(L"kx-held-file.bin");
  ASSERT_TRUE(WriteWholeFile(path, "old", 3));
  {
    ScopedHandle held(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(WriteWholeFile(path, "new", 3));
  }
  EXPECT_EQ(FileBytes(path), "old");
  // Writing to a handle without write access gives the system's error.
  {
    ScopedHandle readOnly(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(readOnly);
    EXPECT_NE(WriteAllBytes(readOnly.Get(), "abc", 3), 0u);
    EXPECT_EQ(WriteAllBytes(readOnly.Get(), "", 0), 0u);
  }
  DeleteFileW(path.c_str());
}

TEST(WholeFiles, DigestAndComparisonReadTheWholeFile) {
  const std::wstring path = TempPath(L"kx-digest-file.bin");
  // Across several read pieces.
  Text big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 253);
  for (const Text& bytes : {Text("abc"), Text(), big}) {
    ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    EXPECT_EQ(FileSha256Hex(path), Sha256Hex(bytes)) << bytes.size();
    EXPECT_TRUE(FileHoldsExactly(path, bytes.data(), bytes.size())) << bytes.size();
  }
  // One byte more, one less, one changed.
  EXPECT_FALSE(FileHoldsExactly(path, (big + "x").data(), big.size() + 1));
  EXPECT_FALSE(FileHoldsExactly(path, big.data(), big.size() - 1));
  Text changed = big;
  changed[150000] ^= 1;
  EXPECT_FALSE(FileHoldsExactly(path, changed.data(), changed.size()));
  // Nothing to read: no digest, no match.
  DeleteFileW(path.c_str());
  EXPECT_EQ(FileSha256Hex(path), "");
  EXPECT_FALSE(FileHoldsExactly(path, "", 0));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_EQ(FileSha256Hex(temp), "");  // a folder
}
