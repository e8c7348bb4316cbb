#include <windows.h>

#include <string>

#include "osinfo/architecture.h"
#include "system/command_runner.h"

int IsPe32PlusImage(const Text& path) {
  // UTF-16 with its terminator, as bytes.
  Text widePath = AnsiToWide(path, true);
  if (widePath.size() < 2) return 0;
  std::wstring name(widePath.size() / 2, L'\0');
  for (size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<wchar_t>(static_cast<unsigned char>(widePath[2 * i]) |
                                   static_cast<unsigned char>(widePath[2 * i + 1]) << 8);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
