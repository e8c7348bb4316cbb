#include <windows.h>

#include "system/ini_file.h"
#include "base/code_page.h"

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
  HANDLE file = CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(bytes.size() - done > (1u << 20) ? (1u << 20) : bytes.size() - done);
    DWORD written = 0;
    ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  if (!CloseHandle(file)) ok = false;
  return ok;
}
