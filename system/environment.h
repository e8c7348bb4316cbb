// WOW64 file-system redirection and the system's own bcdedit.
#pragma once
#include "base/text.h"

// On the first release of Windows 7 (version "6.1", build "7600"), by the
// running system's registry (Windows side).
bool IsWindows7Rtm();
// The same from the CurrentVersion and CurrentBuild texts.
bool IsWindows7RtmRelease(const Text& currentVersion, const Text& currentBuild);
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
bool SwitchesFileRedirection(bool is64BitProcess, bool is64BitWindows, bool isWindows7Rtm);

// The bcdedit command: the system's bcdedit, quoted, with "  /enum {current}"
// after it; "" when its path cannot be quoted safely. No other copy is ever
// run (a file of any name next to the program would run elevated).
Text BcdeditCommand(const Text& systemBcdedit);
// Where the system's bcdedit lies: in the system folder, or, for a 32-bit
// process on 64-bit Windows (which has no bcdedit in its WOW64 folder), in
// the Windows folder's "sysnative" alias of the native system folder.
Text SystemBcdeditPath(const Text& windowsFolder, const Text& systemFolder, bool wow64Process);
