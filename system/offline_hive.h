// The SOFTWARE hive of a Windows installation on another drive, loaded with
// reg.exe under a temporary key for the version reader.
#pragma once
#include "base/text.h"

// The key under HKEY_LOCAL_MACHINE that the hive is loaded under.
extern const char kOfflineHiveKey[];

// The reg.exe command lines that load and unload the hive; "" when the
// reg.exe path or the drive letter cannot be put on a command line safely.
Text OfflineHiveLoadCommand(const Text& regExePath, const Text& drive);
Text OfflineHiveUnloadCommand(const Text& regExePath);
