// DLLs the program loads at run time come from the system folder alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "system/system_library.h"

namespace {

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
}

std::wstring LowerCase(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

}  // namespace

TEST(SystemLibrary, LoadsByBareNameFromTheSystemFolderOnly) {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  HMODULE version = LoadSystemFolderLibrary(L"version.dll");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(LowerCase(ModulePath(version)), LowerCase(std::wstring(folder, length) + L"\\version.dll"));
  EXPECT_NE(ProcedureOf<FARPROC>(version, "GetFileVersionInfoSizeW"), nullptr);
  FreeLibrary(version);
  // Anything but a bare file name is refused: no path can lead elsewhere.
  for (const wchar_t* name : {L"..\\version.dll", L"C:\\version.dll", L"sub/version.dll", L"", L"kx-no-such.dll"})
    EXPECT_EQ(LoadSystemFolderLibrary(name), nullptr) << static_cast<int>(wcslen(name));
  EXPECT_EQ(LoadSystemFolderLibrary(nullptr), nullptr);
}

TEST(SystemLibrary, SearchRestrictionKeepsSystemDllsLoadable) {
  RestrictDllSearchToSystemFolder();
  // The current folder is out of the search; system DLLs still load by name.
  wchar_t directory[MAX_PATH] = {L'x'};
  EXPECT_EQ(GetDllDirectoryW(MAX_PATH, directory), 0u);
  EXPECT_EQ(directory[0], L'\0');
  HMODULE module = LoadLibraryW(L"imagehlp.dll");
  EXPECT_NE(module, nullptr);
  if (module) FreeLibrary(module);
}

TEST(SystemLibrary, PreloadedDllsComeFromTheSystemFolder) {
  // What Windows 7 without SetDefaultDllDirectories gets at start.
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  int loaded = PreloadDllsLoadedByName();
  EXPECT_GT(loaded, 0);
  int found = 0;
  for (const wchar_t* name : kDllsLoadedByName) {
    // A later load by bare name gets the module already there.
    HMODULE module = GetModuleHandleW(name);
    if (!module) continue;
    ++found;
    EXPECT_EQ(LowerCase(ModulePath(module)), LowerCase(std::wstring(folder, length) + L"\\" + name));
  }
  EXPECT_GE(found, loaded);
}
