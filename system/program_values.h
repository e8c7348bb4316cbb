// Program-wide values: each is set once on the main thread before the report
// worker starts, and only read afterwards.
#pragma once
#include "base/text.h"

// Major version in the high byte, minor in the low byte, recorded at start.
extern unsigned short OsVersionWord;
// "BIOS/Legacy", "UEFI" or "UEFI X86".
extern Text BootModeName;
// The work folder (ends in a backslash), the report tool in it, and reg.exe.
extern Text WorkFolder;
extern Text ToolPath;
extern Text RegExePath;
