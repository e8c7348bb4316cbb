// Small Windows helpers shared by the tool's collectors (Windows builds only).
// The tool prints GBK (code page 936) whatever code page the system runs
// with: Kestrix reads its output as GBK. Every text from Windows goes
// through base/code_page.h.
#pragma once
#include <cstdint>

#include "base/scoped_win.h"
#include "base/text.h"

// A REG_SZ/REG_EXPAND_SZ value under HKEY_LOCAL_MACHINE (64-bit view), ""
// when missing.
Text ToolRegistryText(const wchar_t* key, const wchar_t* value);
// A REG_DWORD value under HKEY_LOCAL_MACHINE (64-bit view); -1 when missing.
long long ToolRegistryNumber(const wchar_t* key, const wchar_t* value);
// 1 legacy BIOS, 2 UEFI, 0 unknown: GetFirmwareType where Windows has it,
// else the answer of the firmware-variable interface.
int ToolFirmwareType();
// Enables a privilege of the process token; 1 when it is held afterwards.
int ToolEnablePrivilege(const wchar_t* name);
// Loads a DLL of the system folder by its full path (never from the tool's
// folder or the current folder; what it loads in turn is looked for in the
// system folder first); holds nothing when it is missing. The DLL is pinned:
// it stays loaded until the tool ends even when the owner frees it.
ScopedModule LoadSystemLibrary(const wchar_t* fileName);
// The Windows version as RtlGetVersion gives it (major, minor, build: not
// the compatibility answer of GetVersionEx); false where it cannot be read.
bool ToolWindowsVersion(unsigned& major, unsigned& minor, unsigned& build);
