#include "system/environment.h"

#include "system/command_line.h"

bool IsWindows7RtmRelease(const Text& currentVersion, const Text& currentBuild) {
  return currentVersion == "6.1" && currentBuild == "7600";
}

bool SwitchesFileRedirection(bool is64BitProcess, bool is64BitWindows, bool isWindows7Rtm) {
  return !is64BitProcess && is64BitWindows && !isWindows7Rtm;
}

Text BcdeditCommand(const Text& systemBcdedit) { return ProgramCommand(systemBcdedit, "  /enum {current}"); }

Text SystemBcdeditPath(const Text& windowsFolder, const Text& systemFolder, bool wow64Process) {
  if (wow64Process) return windowsFolder.empty() ? "" : windowsFolder + "\\sysnative\\bcdedit.exe";
  return systemFolder.empty() ? "" : systemFolder + "\\bcdedit.exe";
}
