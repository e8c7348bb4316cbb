// Placeholder until the system folders land.
#include "system/folders.h"

int Is64BitWindows() { return 0; }
Text WindowsFolder() { return ""; }
Text SystemFolder() { return ""; }
int FunctionExists(const Text&, const Text&) { return 0; }
Text QualifyPath(const Text& path) { return path; }
