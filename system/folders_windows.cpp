#include <windows.h>
#include <shlwapi.h>

#include "system/folders.h"
#include "system/system_library.h"
#include "base/code_page.h"

bool Is64BitWindows() {
  // A 64-bit program runs only on 64-bit Windows, also on an x64
  // preinstallation environment that has no WOW64 folder at all.
  if (sizeof(void*) == 8) return true;
  using Wow64DirectoryFunction = UINT(WINAPI*)(LPWSTR, UINT);
  auto getWow64Directory =
      ProcedureOf<Wow64DirectoryFunction>(GetModuleHandleW(L"kernel32.dll"), "GetSystemWow64DirectoryW");
  if (!getWow64Directory) return false;
  wchar_t folder[256] = {};
  return getWow64Directory(folder, 255) > 0;
}

Text WindowsFolder() {
  // The system's Windows folder: on a Remote Desktop session host the plain
  // Windows folder of a session can be a folder of the user's own.
  wchar_t folder[MAX_PATH + 1] = {};
  UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return WithTrailingBackslash(TextFromWide(folder, length));
}

Text SystemFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  return WithTrailingBackslash(TextFromWide(folder, length));
}

bool FunctionExists(const Text& moduleName, const Text& functionName) {
  std::wstring name = WideFromText(moduleName);
  if (name.empty()) return false;
  HMODULE module = GetModuleHandleW(name.c_str());
  bool loadedHere = false;
  if (!module) {
    // Only the system's own DLL of that name, never one beside the program.
    module = LoadSystemFolderLibrary(name.c_str());
    if (!module) return false;
    loadedHere = true;
  }
  bool found = GetProcAddress(module, functionName.c_str()) != nullptr;
  if (loadedHere) FreeLibrary(module);
  return found;
}

Text QualifyPath(const Text& path) {
  std::wstring wide = WideFromText(RemoveLeadingBlanks(path));
  wchar_t qualified[MAX_PATH] = {};
  if (wide.empty() || !PathSearchAndQualifyW(wide.c_str(), qualified, MAX_PATH)) return "";
  return TextFromWide(std::wstring(qualified));
}

unsigned short NativeProcessorArchitecture() {
  // Only IsWow64Process2 names the machine under an emulated process (x86
  // or x64 on ARM64). Windows 10 version 1511 brought it (its documentation
  // named 1511 first and names 1709 now); earlier Windows lacks it.
  using Wow64Process2Function = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  auto isWow64Process2 = ProcedureOf<Wow64Process2Function>(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2");
  USHORT processMachine = 0, nativeMachine = 0;
  if (isWow64Process2 && isWow64Process2(GetCurrentProcess(), &processMachine, &nativeMachine)) {
    unsigned short architecture = ArchitectureOfMachine(nativeMachine);
    if (architecture != kUnknownArchitecture) return architecture;
  }
  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  return info.wProcessorArchitecture;
}
