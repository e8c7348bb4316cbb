// How the replay sides of this folder read a recorded machine: the running
// Windows is on the drive of windows_folder; [system] offline_drive names a
// drive that holds another Windows installation (its SOFTWARE hive exists),
// with offline_ntdll_version and offline_bits for its ntdll.dll.
#pragma once
#include "base/text.h"

// 'S' for the system drive, 'O' for the recorded offline drive, 0 otherwise.
char RecordedDriveKind(const Text& path);
// 1 when the path names ntdll.dll of that drive's Windows (any letter case).
int IsRecordedNtdllPath(const Text& path);
