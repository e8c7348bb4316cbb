// Environment probes: redirection, firmware type, system drive, WinPE.
#pragma once
#include "report/text.h"

int IsWindows7Rtm();
void DisableRedirectionAtStart();
void RestoreRedirectionAtExit();
int GetBootFirmwareType();
Text SystemDriveRoot();
int IsRunningSystemDrive(const Text& path);
int IsPreinstallationEnvironment();
// "BIOS/Legacy", "UEFI" or "UEFI X86" for a firmware type and bitness.
Text BootModeNameFor(int firmwareType, int is64BitWindows);
