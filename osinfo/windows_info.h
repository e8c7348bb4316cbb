// Windows name, edition, version and install date of the running or an
// offline installation.
#pragma once
#include "base/text.h"

// The Windows name with its Chinese edition, bitness label and marker name;
// the version text (10.0.22631.3007), the install date and the display
// version (23H2, SP1, (RTM)) through the out-texts. For a drive other than
// the running Windows the installation's SOFTWARE hive is loaded with reg.exe
// under a temporary key for the reads and unloaded again. "" with the
// out-texts untouched when the drive holds no hive.
Text GetWindowsInfo(const Text& drive, const Text& regExePath, Text& version,
                    Text& installDate, Text& displayVersion);
int IsWindows10Family(const Text& drive);
int IsWindows11(const Text& drive);
int IsWindows7OrLater(const Text& drive);
Text EditionToChinese(const Text& name);
Text ReadMarkerName(const Text& drive);

// The reg.exe command lines that load and unload an offline SOFTWARE hive
// under the temporary key; "" when the reg.exe path or the drive letter
// cannot be put on a command line safely.
Text OfflineHiveLoadCommand(const Text& regExePath, const Text& drive);
Text OfflineHiveUnloadCommand(const Text& regExePath);
