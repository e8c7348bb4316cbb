#include "osinfo/architecture.h"
#include "osinfo/recorded_installation.h"
#include "replay/machine.h"

// Only ntdll.dll of a recorded Windows is an image: PE32+ when that Windows
// is 64-bit (bits, or offline_bits for the offline drive).
int IsPe32PlusImage(const Text& path) {
  if (!IsRecordedNtdllPath(path)) return 0;
  char kind = RecordedDriveKind(path);
  if (kind == 'S') return TrimBlanks(MachineValue("bits")) == "64" ? 1 : 0;
  if (kind == 'O') return TrimBlanks(MachineValue("offline_bits")) == "64" ? 1 : 0;
  return 0;
}
