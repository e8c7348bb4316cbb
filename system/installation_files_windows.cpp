#include <windows.h>

#include <vector>

#include "system/installation_files.h"
#include "base/code_page.h"

bool InstallationFileExists(const Text& path) {
  std::wstring wide = WideFromText(path);
  if (wide.empty()) return false;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Text ReadMarkerConfigName(const Text& markerPath) {
  // The reader reports a cut value by returning size - 1: grow and ask again.
  std::wstring path = WideFromText(markerPath);
  if (path.empty()) return "";
  for (DWORD size = 1024; size <= 65536; size *= 4) {
    std::vector<wchar_t> buffer(size, L'\0');
    DWORD length = GetPrivateProfileStringW(L"Config", L"Name", L"", buffer.data(), size, path.c_str());
    if (length < size - 1 || size == 65536) return TextFromWide(buffer.data(), length < size ? length : size - 1);
  }
  return "";
}
