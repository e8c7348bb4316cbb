// Placeholder: answers empty until this probe is written.
#include "osinfo/windows_info.h"

Text GetWindowsInfo(const Text&, const Text&, Text&, Text&, Text&) { return ""; }
int IsWindows10Family(const Text&) { return 0; }
int IsWindows11(const Text&) { return 0; }
int IsWindows7OrLater(const Text&) { return 0; }
Text EditionToChinese(const Text& name) { return name; }
Text ReadMarkerName(const Text&) { return ""; }
