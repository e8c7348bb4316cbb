// Environment probes: redirection, firmware type, system drive, WinPE.
#pragma once
#include "base/text.h"

// 1 on the first release of Windows 7 (version "6.1", build "7600").
int IsWindows7Rtm();
// WOW64 file-system redirection switched off for the calling thread while
// the object lives: made around one file operation on a path that may lie in
// the native system folder, never for longer (DLLs do not load while
// redirection is off, so every DLL the operation needs is loaded before).
// Nothing is switched in a 64-bit process, on 32-bit Windows and on
// Windows 7 RTM, where redirection is left alone.
class FileRedirectionOff {
 public:
  FileRedirectionOff();
  ~FileRedirectionOff();
  FileRedirectionOff(const FileRedirectionOff&) = delete;
  FileRedirectionOff& operator=(const FileRedirectionOff&) = delete;
  bool switched() const { return switched_; }

 private:
  void* previous_ = nullptr;
  bool switched_ = false;
};
// Whether FileRedirectionOff switches anything.
bool SwitchesFileRedirection(bool is64BitProcess, int is64BitWindows, int isWindows7Rtm);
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
// The bcdedit command: the system's bcdedit, quoted, with "  /enum {current}"
// after it; "" when its path cannot be quoted safely. No other copy is ever
// run (a file of any name next to the program would run elevated).
Text BcdeditCommand(const Text& systemBcdedit);
// Where the system's bcdedit lies: in the system folder, or, for a 32-bit
// process on 64-bit Windows (which has no bcdedit in its WOW64 folder), in
// the Windows folder's "sysnative" alias of the native system folder.
Text SystemBcdeditPath(const Text& windowsFolder, const Text& systemFolder, bool wow64Process);
