// Environment probes: redirection, firmware type, system drive, WinPE.
#pragma once
#include "report/text.h"

// 1 on the first release of Windows 7 (version "6.1", build "7600").
int IsWindows7Rtm();
// Switch WOW64 file-system redirection off for the calling (main) thread at
// start-up and back on when the main window closes. Nothing to switch on
// Windows 7 RTM, where redirection is left alone, and in a 64-bit process.
void DisableRedirectionAtStart();
void RestoreRedirectionAtExit();
// 1 BIOS, 2 UEFI, or whatever number GetFirmwareType reports; without that
// function, decided from what bcdedit prints.
int GetBootFirmwareType();
// The root of the drive that holds the running Windows ("C:\"), or "".
Text SystemDriveRoot();
// 1 when the path starts with the Windows folder's drive letter (any case).
int IsRunningSystemDrive(const Text& path);
// 1 when Windows runs from drive X (a preinstallation environment).
int IsPreinstallationEnvironment();
// "BIOS/Legacy", "UEFI" or "UEFI X86" for a firmware type and bitness.
Text BootModeNameFor(int firmwareType, int is64BitWindows);

// Pure helpers of the above.
// 2 when ".EFI" (any case) stands before the first "description " (any
// case) of bcdedit's output, else 1.
int FirmwareTypeFromBcdedit(const Text& output);
// The first character of a folder, a colon and a backslash; "" for "".
Text DriveRootOf(const Text& folder);
// Whether the first characters of both texts are equal, ignoring case;
// 0 when either is empty.
int SameDriveLetter(const Text& path, const Text& folder);
// The bcdedit command: the program's own "Tarnbcdedit.exe" when there is
// one, else the system's, quoted, with "  /enum {current}" after it. When the
// own copy's path cannot be quoted safely the system's is used; "" when
// neither can.
Text BcdeditCommand(const Text& ownCopy, bool ownCopyExists, const Text& systemBcdedit);
