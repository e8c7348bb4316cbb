#include <windows.h>
#include <shlwapi.h>

#include "system/folders.h"

int Is64BitWindows() {
  // A 64-bit program runs only on 64-bit Windows, also on an x64
  // preinstallation environment that has no WOW64 folder at all.
  if (sizeof(void*) == 8) return 1;
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return 0;
  using Wow64DirectoryFunction = UINT(WINAPI*)(LPSTR, UINT);
  auto getWow64Directory =
      reinterpret_cast<Wow64DirectoryFunction>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetSystemWow64DirectoryA")));
  if (!getWow64Directory) return 0;
  char folder[256] = {};
  return getWow64Directory(folder, 255) > 0 ? 1 : 0;
}

Text WindowsFolder() {
  char folder[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return WithTrailingBackslash(Text(folder, length));
}

Text SystemFolder() {
  char folder[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return WithTrailingBackslash(Text(folder, length));
}

int FunctionExists(const Text& moduleName, const Text& functionName) {
  HMODULE module = GetModuleHandleA(moduleName.c_str());
  bool loadedHere = false;
  if (!module) {
    module = LoadLibraryA(moduleName.c_str());
    if (!module) return 0;
    loadedHere = true;
  }
  bool found = GetProcAddress(module, functionName.c_str()) != nullptr;
  if (loadedHere) FreeLibrary(module);
  return found ? 1 : 0;
}

Text QualifyPath(const Text& path) {
  char qualified[MAX_PATH] = {};
  if (!PathSearchAndQualifyA(RemoveLeadingBlanks(path).c_str(), qualified, MAX_PATH)) return "";
  return Text(qualified);
}
