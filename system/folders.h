// System folders and bitness.
#pragma once
#include "base/text.h"

// True when Windows is 64-bit: the WOW64 system folder exists (and always in a
// 64-bit build, which only runs on 64-bit Windows).
bool Is64BitWindows();
// The Windows and system folders, each with a trailing backslash.
Text WindowsFolder();
Text SystemFolder();
// True when the module offers the function. A module that is not loaded yet is
// loaded for the test and freed again.
bool FunctionExists(const Text& moduleName, const Text& functionName);
// Leading blanks removed, then made a full path by the system (a doubled
// backslash becomes one).
Text QualifyPath(const Text& path);

// Pure helpers of the above.
// Whether the last character (not the second byte of a double-byte one) is a
// backslash.
bool EndsWithBackslash(const Text& path);
Text WithTrailingBackslash(const Text& folder);
// Leading ASCII and ideographic blanks removed.
Text RemoveLeadingBlanks(const Text& text);
// Runs of backslashes made single, except the two that start a UNC path.
Text CollapseBackslashes(const Text& path);

// The processor architecture Windows runs natively, as GetNativeSystemInfo
// numbers it (0 x86, 5 ARM, 6 IA-64, 9 x64, 12 ARM64): the native machine
// that IsWow64Process2 reports where Windows has it, else GetNativeSystemInfo.
unsigned short NativeProcessorArchitecture();

// Pure helpers of the above.
const unsigned short kUnknownArchitecture = 0xFFFF;
// The architecture number of an image file machine (IMAGE_FILE_MACHINE_*),
// kUnknownArchitecture for any other.
unsigned short ArchitectureOfMachine(unsigned short imageFileMachine);
// Whether the report tool to run is the x64 build: only on x64 Windows. The
// x86 build runs everywhere else, ARM64 included, where Windows 10 runs no
// x64 programs at all.
bool UsesX64ReportTool(unsigned short nativeArchitecture);
