// Placeholder: answers empty until this probe is written.
#include "system/environment.h"

int IsWindows7Rtm() { return 0; }
void DisableRedirectionAtStart() {  }
void RestoreRedirectionAtExit() {  }
int GetBootFirmwareType() { return 0; }
Text SystemDriveRoot() { return ""; }
int IsRunningSystemDrive(const Text&) { return 0; }
int IsPreinstallationEnvironment() { return 0; }
Text BootModeNameFor(int, int) { return ""; }
