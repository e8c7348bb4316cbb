#include "system/image_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/scoped_win.h"
#include "base/sha256.h"
#include "data/embedded.h"

namespace {

std::wstring TempPath(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp, length) + name;
}

}  // namespace

// A carried block lies in this test program's constant data, which its file
// holds at another offset than its address (the file is packed tighter than
// the image in memory).
TEST(ImageFile, ACarriedBlockIsCopiedFromTheProgramsFile) {
  const std::wstring path = TempPath(L"kx-image-block.bin");
  {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    ASSERT_TRUE(CopyImageBytesFromFile(kx_graphics_load, kx_graphics_load_size, file.Get()));
  }
  EXPECT_TRUE(FileHoldsExactly(path, kx_graphics_load, kx_graphics_load_size));
  DeleteFileW(path.c_str());
}

TEST(ImageFile, BytesOutsideAnyImageAreNotCopied) {
  const std::wstring path = TempPath(L"kx-image-heap.bin");
  Text heap(100000, 'h');
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file);
  EXPECT_FALSE(CopyImageBytesFromFile(heap.data(), heap.size(), file.Get()));
  EXPECT_FALSE(CopyImageBytesFromFile(nullptr, 10, file.Get()));
  // Past the end of the constant data the file holds.
  EXPECT_FALSE(CopyImageBytesFromFile(kx_graphics_load, size_t(1) << 30, file.Get()));
  file.Reset();
  DeleteFileW(path.c_str());
}

// However the bytes are written, the file ends up holding exactly them: the
// digest decides only whether the program's file may be their source.
TEST(ImageFile, WrittenFileHoldsTheBytesWhateverTheDigestSays) {
  const std::wstring path = TempPath(L"kx-image-write.bin");
  Text heap(70000, 'q');
  struct Case {
    const void* data;
    size_t size;
    Text digest;
  } cases[] = {
      {kx_graphics_load, kx_graphics_load_size, kx_graphics_load_sha256},        // through the file
      {kx_graphics_load, kx_graphics_load_size, Text(64, '0')},                  // another digest
      {kx_graphics_load, kx_graphics_load_size, ""},                             // none
      {heap.data(), heap.size(), Sha256Hex(heap)},                               // not in an image
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteWholeFile(path, "an older, longer content that must go entirely", 46));
    EXPECT_TRUE(WriteImageBytesToFile(path, c.data, c.size, c.digest)) << c.digest;
    EXPECT_TRUE(FileHoldsExactly(path, c.data, c.size)) << c.digest;
  }
  EXPECT_EQ(Sha256Hex(kx_graphics_load_text()), kx_graphics_load_sha256);
  DeleteFileW(path.c_str());
  EXPECT_FALSE(WriteImageBytesToFile(TempPath(L"kx-no-such-folder\\x.bin"), kx_graphics_load, kx_graphics_load_size,
                                     kx_graphics_load_sha256));
}

namespace {

Text ReadWholeFile(const std::wstring& path) {
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  Text bytes;
  char buffer[65536];
  DWORD got = 0;
  while (file && ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
  return bytes;
}

FILETIME LastWrite(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

}  // namespace

// A second start finds the report tool of the first one still running: the
// file of a running program cannot be opened for writing, but it already
// holds the bytes, so it is kept as it is and counts as written.
TEST(ImageFile, AFileThatAlreadyHoldsTheBytesIsKeptWhileAProgramRunsFromIt) {
  wchar_t self[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring selfPath(self, length);
  const Text child = ReadWholeFile(selfPath.substr(0, selfPath.find_last_of(L'\\') + 1) + L"kx_child.exe");
  ASSERT_GT(child.size(), 1000u);
  const Text digest = Sha256Hex(child);
  const std::wstring path = TempPath(L"kx-running-tool.exe");
  ASSERT_TRUE(WriteImageBytesToFile(path, child.data(), child.size(), digest));
  FILETIME written = LastWrite(path);

  // Held the way the loader holds a program's file: readers only.
  {
    ScopedHandle held(CreateFileW(path.c_str(), GENERIC_READ | FILE_EXECUTE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_TRUE(WriteImageBytesToFile(path, child.data(), child.size(), digest));
    // Other bytes cannot replace it while it is held.
    Text other = child;
    other[other.size() - 1] ^= 0x5A;
    EXPECT_FALSE(WriteImageBytesToFile(path, other.data(), other.size(), Sha256Hex(other)));
  }
  // And while it runs.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::wstring line = L"\"" + path + L"\" hang";
  ASSERT_TRUE(CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &process));
  EXPECT_TRUE(WriteImageBytesToFile(path, child.data(), child.size(), digest));
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  FILETIME now = LastWrite(path);
  EXPECT_EQ(CompareFileTime(&written, &now), 0);
  EXPECT_TRUE(FileHoldsExactly(path, child.data(), child.size()));
  DeleteFileW(path.c_str());
}
