// DLLs that are not KnownDLLs are never imported by the programs: a DLL of
// that name planted next to the program (often a Downloads folder) would
// run as administrator before WinMain. They are loaded at run time, by full
// path from the system folder, and their functions looked up by name.
#pragma once
#include <windows.h>

// Called first in WinMain: DLLs that Windows loads later by name come from
// the system folder only (SetDefaultDllDirectories, where Windows has it;
// Windows 7 without KB2533623 lacks it), and the current folder leaves the
// search order (SetDllDirectoryW with an empty text).
void RestrictDllSearchToSystemFolder();

// The DLLs that system DLLs this program calls load by bare file name while
// it runs (none of them a KnownDLL on Windows 7). Where Windows lacks
// SetDefaultDllDirectories, RestrictDllSearchToSystemFolder loads them from
// the system folder first, so that no copy beside the program can stand in.
extern const wchar_t* const kDllsLoadedByName[12];
// Loads each of them from the system folder (those Windows has) and keeps
// them loaded; returns how many are loaded.
int PreloadDllsLoadedByName();

// The DLL of this file name from the system folder, loaded (or its count
// raised); nullptr when it is missing. The caller frees it.
HMODULE LoadSystemFolderLibrary(const wchar_t* fileName);

// An address from GetProcAddress as its function type.
template <typename Function>
Function ProcedureOf(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}
