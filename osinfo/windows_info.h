// Windows name, edition, version and install date of the running or an
// offline installation.
#pragma once
#include "report/text.h"

Text GetWindowsInfo(const Text& drive, const Text& regExePath, Text& version,
                    Text& installDate, Text& displayVersion);
int IsWindows10Family(const Text& drive);
int IsWindows11(const Text& drive);
int IsWindows7OrLater(const Text& drive);
Text EditionToChinese(const Text& name);
Text ReadMarkerName(const Text& drive);
