#include "osinfo/file_version.h"
#include "osinfo/recorded_installation.h"
#include "replay/machine.h"

// ntdll.dll answers ntdll_version (offline_ntdll_version on the offline
// drive); any other file has no version resource.
Text ReadFileVersion(const Text& path, Text& errorMessage) {
  const char* key = nullptr;
  if (IsRecordedNtdllPath(path)) {
    char kind = RecordedDriveKind(path);
    key = kind == 'S' ? "ntdll_version" : kind == 'O' ? "offline_ntdll_version" : nullptr;
  }
  if (!key || !HasMachineValue(key)) {
    errorMessage = kVersionSizeFailed;
    return "";
  }
  return MachineValue(key);
}
