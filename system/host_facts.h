// Facts the Windows side asks the running system for directly.
#pragma once
#include "base/text.h"

// Total physical memory in MiB (bytes shifted right by 20).
long long VisibleMemoryMiB();
// The host name when it fits a 16-byte buffer, else "".
Text HostName();
