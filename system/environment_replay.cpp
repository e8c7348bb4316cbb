#include "replay/machine.h"
#include "base/numbers.h"
#include "system/command_runner.h"
#include "system/environment.h"
#include "system/folders.h"

// Nothing to switch on a recorded machine.
FileRedirectionOff::FileRedirectionOff() {}
FileRedirectionOff::~FileRedirectionOff() {}

// firmware_type when recorded (what GetFirmwareType reported), else what the
// recorded bcdedit printed.
int GetBootFirmwareType() {
  if (HasMachineValue("firmware_type")) return TruncateToInt(TextToNumber(MachineValue("firmware_type")));
  Text command = BcdeditCommand(QualifyPath(SystemBcdeditPath(WindowsFolder(), SystemFolder(), false)));
  return FirmwareTypeFromBcdedit(command.empty() ? "" : RunProgramCommand(command));
}

// The recorded machine is the running Windows: its Windows folder's drive.
Text SystemDriveRoot() { return DriveRootOf(WindowsFolder()); }
