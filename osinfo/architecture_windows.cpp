#include <windows.h>

#include <vector>

#include "osinfo/architecture.h"

namespace {

std::vector<wchar_t> Wide(const Text& text) {
  int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (units <= 0) return {};
  std::vector<wchar_t> wide(units);
  if (MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), units) <= 0) return {};
  return wide;
}

}  // namespace

int IsPe32PlusImage(const Text& path) {
  std::vector<wchar_t> widePath = Wide(path);
  if (widePath.empty()) return 0;
  HANDLE file = CreateFileW(widePath.data(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int answer = 0;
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
