// Where and how the running Windows started: its drive, whether it is a
// preinstallation environment, and its boot mode.
#pragma once
#include "system/machine_facts.h"

// The root of the drive that holds the running Windows ("C:\"), or "".
Text SystemDriveRoot(MachineFacts& facts);
// Whether the path starts with the Windows folder's drive letter (any case).
bool IsRunningSystemDrive(MachineFacts& facts, const Text& path);
// Whether Windows runs from drive X (a preinstallation environment).
bool IsPreinstallationEnvironment(MachineFacts& facts);
// 1 BIOS, 2 UEFI, or whatever number GetFirmwareType reports; without that
// function, decided from what bcdedit prints.
int BootFirmwareType(MachineFacts& facts);
// "BIOS/Legacy", "UEFI" or "UEFI X86".
Text BootModeName(MachineFacts& facts);

// Pure helpers of the above.
// "BIOS/Legacy", "UEFI" or "UEFI X86" for a firmware type and bitness.
Text BootModeNameFor(int firmwareType, bool is64BitWindows);
// 2 when ".EFI" (any case) stands before the first "description " (any
// case) of bcdedit's output, else 1.
int FirmwareTypeFromBcdedit(const Text& output);
// The first character of a folder, a colon and a backslash; "" for "".
Text DriveRootOf(const Text& folder);
// Whether the first characters of both texts are equal, ignoring case;
// false when either is empty.
bool SameDriveLetter(const Text& path, const Text& folder);
