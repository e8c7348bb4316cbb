// Windows name, edition, version and install date of the running or an
// offline installation.
#pragma once
#include "system/machine_facts.h"

// The Windows name with its Chinese edition, bitness label and marker name;
// the version text (10.0.22631.3007), the install date and the display
// version (23H2, SP1, (RTM)) through the out-texts. For a drive other than
// the running Windows the installation's SOFTWARE hive is loaded with reg.exe
// under a temporary key for the reads and unloaded again. "" with the
// out-texts untouched when the drive holds no hive.
Text GetWindowsInfo(MachineFacts& facts, const Text& drive, Text& version, Text& installDate,
                    Text& displayVersion);
// The release families, told by the FileVersion of the installation's
// ntdll.dll ("10.0.22621.3007 (WinBuild...)").
bool IsWindows10Release(const Text& ntdllVersion);
bool IsWindows11Release(const Text& ntdllVersion);
bool IsWindows7OrLaterRelease(const Text& ntdllVersion);
Text EditionToChinese(const Text& name);
Text ReadMarkerName(MachineFacts& facts, const Text& drive);
