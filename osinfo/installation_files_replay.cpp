#include "osinfo/installation_files.h"
#include "osinfo/recorded_installation.h"
#include "replay/machine.h"

// The SOFTWARE hive exists on the system drive and on the offline drive; the
// marker file exists on either when the machine has a [marker] section.
int InstallationFileExists(const Text& path) {
  if (!RecordedDriveKind(path)) return 0;
  Text rest = UpperAscii(path.substr(2));
  if (rest == "\\WINDOWS\\SYSTEM32\\CONFIG\\SOFTWARE") return 1;
  if (rest == "\\WINDOWS\\ORVSYSTEM.DAT") return CurrentMachine().hasMarker ? 1 : 0;
  return 0;
}

Text ReadMarkerConfigName(const Text& markerPath) {
  return InstallationFileExists(markerPath) ? CurrentMachine().markerName : "";
}
