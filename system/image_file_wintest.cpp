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
