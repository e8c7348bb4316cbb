#include "system/system_library.h"

#include <string>

const wchar_t* const kDllsLoadedByName[] = {
    L"cryptbase.dll",  // random numbers (advapi32's RtlGenRandom)
    L"cryptsp.dll",    // CryptoAPI behind advapi32 (the MD5 of the name tables)
    L"rsaenh.dll",     // its default provider
    L"uxtheme.dll",    // visual styles of the windows and the text box
    L"dwmapi.dll",     // the desktop composition the styles ask about
    L"apphelp.dll",    // compatibility checks when a process starts
    L"userenv.dll",    // the user's profile folders (the desktop)
    L"profapi.dll",
    L"propsys.dll",    // shell folders
    L"sspicli.dll",    // security support, under token and account calls
    L"ntmarta.dll",    // access lists of files
    L"version.dll",    // file versions
};

int PreloadDllsLoadedByName() {
  int loaded = 0;
  for (const wchar_t* name : kDllsLoadedByName)
    if (LoadSystemFolderLibrary(name)) ++loaded;  // kept loaded for good
  return loaded;
}

void RestrictDllSearchToSystemFolder() {
  using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto setDefault = ProcedureOf<SetDefaultDirectories>(kernel, "SetDefaultDllDirectories");
  if (!setDefault || !setDefault(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */)) {
    // Windows 7 without KB2533623 (and older): the program's own folder
    // comes first for every DLL a system DLL loads by bare name later. A
    // DLL already loaded under that name is used instead of any search, so
    // the ones this program's system calls are known to load by name are
    // loaded now, by full path from the system folder.
    PreloadDllsLoadedByName();
  }
  SetDllDirectoryW(L"");
}

HMODULE LoadSystemFolderLibrary(const wchar_t* fileName) {
  if (!fileName || !*fileName) return nullptr;
  for (const wchar_t* c = fileName; *c; ++c)
    if (*c == L'\\' || *c == L'/' || *c == L':') return nullptr;  // a bare file name only
  wchar_t folder[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::wstring path(folder, length);
  if (path.back() != L'\\') path += L'\\';
  path += fileName;
  // The DLL's own imports are looked for beside it, in the system folder.
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
