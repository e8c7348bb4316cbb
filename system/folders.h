// System folders and bitness.
#pragma once
#include "report/text.h"

int Is64BitWindows();
// The Windows and system folders, each with a trailing backslash.
Text WindowsFolder();
Text SystemFolder();
int FunctionExists(const Text& moduleName, const Text& functionName);
// Leading blanks removed, then made a full path by the system.
Text QualifyPath(const Text& path);
