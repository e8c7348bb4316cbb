#include <windows.h>

#include "system/ini_file.h"
#include "base/code_page.h"
#include "base/files.h"

Text ReadIniText(const Text& path, const Text& section, const Text& key) {
  if (key.empty()) return "";  // an empty key finds nothing
  std::wstring widePath = WideFromText(path);
  if (widePath.empty()) return "";
  wchar_t buffer[1024] = {};
  DWORD length = GetPrivateProfileStringW(WideFromText(section).c_str(), WideFromText(key).c_str(), nullptr, buffer,
                                          1024, widePath.c_str());
  return length < 1024 ? TextFromWide(buffer, length) : "";
}

bool WriteWholeFile(const Text& path, Text bytes) {
  std::wstring widePath = WideFromText(path);
  if (widePath.empty()) return false;
  return WriteWholeFile(widePath, bytes.data(), bytes.size());
}
