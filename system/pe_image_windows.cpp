#include <windows.h>

#include <string>

#include "base/code_page.h"
#include "system/pe_image.h"

bool IsPe32PlusImage(const Text& path) {
  std::wstring name = WideFromText(path);
  if (name.empty()) return false;
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool answer = false;
  LARGE_INTEGER fileSize = {};
  HANDLE mapping = nullptr;
  if (GetFileSizeEx(file, &fileSize) && fileSize.QuadPart > 0)
    mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping) {
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (view) {
      // The view covers the whole file: never look past its size.
      unsigned long long size = static_cast<unsigned long long>(fileSize.QuadPart);
      if (size > static_cast<SIZE_T>(-1)) size = static_cast<SIZE_T>(-1);
      answer = IsPe32PlusHeader(static_cast<const unsigned char*>(view), static_cast<std::size_t>(size));
      UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
  }
  CloseHandle(file);
  return answer;
}
