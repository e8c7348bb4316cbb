#include <windows.h>

#include <vector>

#include "system/file_version.h"
#include "system/environment.h"
#include "system/system_library.h"
#include "base/code_page.h"

namespace {

using SizeFunction = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
using InfoFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
using QueryFunction = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

// version.dll is no KnownDLL: loaded from the system folder for each read,
// never imported.
struct VersionLibrary {
  HMODULE module = LoadSystemFolderLibrary(L"version.dll");
  SizeFunction size = ProcedureOf<SizeFunction>(module, "GetFileVersionInfoSizeW");
  InfoFunction info = ProcedureOf<InfoFunction>(module, "GetFileVersionInfoW");
  QueryFunction query = ProcedureOf<QueryFunction>(module, "VerQueryValueW");
  VersionLibrary() = default;
  ~VersionLibrary() {
    if (module) FreeLibrary(module);
  }
  VersionLibrary(const VersionLibrary&) = delete;
  VersionLibrary& operator=(const VersionLibrary&) = delete;
};

}  // namespace

Text ReadFileVersion(const Text& path, Text& errorMessage) {
  VersionLibrary version;
  std::wstring widePath = WideFromText(path);
  DWORD ignored = 0;
  DWORD size = 0;
  std::vector<char> block;
  bool read = false;
  if (version.size && version.info && version.query && !widePath.empty()) {
    // The file itself, also the native one in the system folder for the
    // 32-bit program: redirection is off for these two calls only.
    FileRedirectionOff redirection;
    size = version.size(widePath.c_str(), &ignored);
    if (size >= 1) {
      block.resize(size);
      read = version.info(widePath.c_str(), 0, size, block.data()) != FALSE;
    }
  }
  if (size < 1) {
    errorMessage = kVersionSizeFailed;
    return "";
  }
  if (!read) {
    errorMessage = kVersionInfoFailed;
    return "";
  }
  void* table = nullptr;
  UINT tableLength = 0;
  if (!version.query(block.data(), L"\\VarFileInfo\\Translation", &table, &tableLength) || !table) {
    errorMessage = kVersionQueryFailed;
    return "";
  }
  Text key = VersionTranslationKey(Text(static_cast<const char*>(table), tableLength < 4 ? tableLength : 4));
  std::wstring subBlock = L"\\StringFileInfo\\" + WideFromText(key) + L"\\FileVersion";
  void* value = nullptr;
  UINT valueLength = 0;
  if (!version.query(block.data(), subBlock.c_str(), &value, &valueLength) || !value) return "";
  // The string lies inside the block; stop at its zero or at the block's end.
  const wchar_t* begin = static_cast<const wchar_t*>(value);
  const char* blockEnd = block.data() + block.size();
  if (reinterpret_cast<const char*>(begin) < block.data() || reinterpret_cast<const char*>(begin) >= blockEnd) return "";
  size_t room = static_cast<size_t>(blockEnd - reinterpret_cast<const char*>(begin)) / sizeof(wchar_t);
  size_t length = 0;
  while (length < room && begin[length] != L'\0') ++length;
  return TextFromWide(begin, length);
}
