#include "osinfo/recorded_installation.h"

#include "replay/machine.h"

char RecordedDriveKind(const Text& path) {
  if (path.size() < 2 || path[1] != ':') return 0;
  Text letter = UpperAscii(path.substr(0, 1));
  if (letter == UpperAscii(MiddleText(MachineValue("windows_folder", "C:\\Windows\\"), 1, 1))) return 'S';
  Text offline = UpperAscii(MiddleText(TrimBlanks(MachineValue("offline_drive")), 1, 1));
  if (!offline.empty() && letter == offline) return 'O';
  return 0;
}

int IsRecordedNtdllPath(const Text& path) {
  const Text kName = "\\NTDLL.DLL";
  Text upper = UpperAscii(path);
  return upper.size() >= kName.size() && upper.compare(upper.size() - kName.size(), kName.size(), kName) == 0
             ? 1
             : 0;
}
