#include "system/offline_hive.h"

#include "system/command_line.h"

const char kOfflineHiveKey[] = "OrvTarnSystemVer";

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

Text OfflineHiveLoadCommand(const Text& regExePath, const Text& drive) {
  if (drive.empty() || !IsAsciiLetter(drive[0])) return "";
  return ProgramCommand(regExePath, Text(" load HKLM\\") + kOfflineHiveKey + " \"" + drive.substr(0, 1) +
                                        ":\\Windows\\System32\\config\\SOFTWARE\"");
}

Text OfflineHiveUnloadCommand(const Text& regExePath) {
  return ProgramCommand(regExePath, Text(" unload HKLM\\") + kOfflineHiveKey);
}
