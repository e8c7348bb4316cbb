#include "osinfo/boot_environment.h"

Text SystemDriveRoot(MachineFacts& facts) { return DriveRootOf(facts.WindowsFolder()); }

bool IsRunningSystemDrive(MachineFacts& facts, const Text& path) { return SameDriveLetter(path, facts.WindowsFolder()); }

bool IsPreinstallationEnvironment(MachineFacts& facts) { return SameDriveLetter("X", facts.WindowsFolder()); }

int BootFirmwareType(MachineFacts& facts) {
  int type = 0;
  if (facts.FirmwareType(type)) return type;
  return FirmwareTypeFromBcdedit(facts.CommandOutput(ConsoleCommand::kBcdedit, ""));
}

Text BootModeName(MachineFacts& facts) { return BootModeNameFor(BootFirmwareType(facts), facts.Is64BitWindows()); }

Text BootModeNameFor(int firmwareType, bool is64BitWindows) {
  if (firmwareType == 1) return "BIOS/Legacy";
  return is64BitWindows ? "UEFI" : "UEFI X86";
}

int FirmwareTypeFromBcdedit(const Text& output) {
  int description = FindText(output, "description ", 1, true);
  if (description < 1) return 1;
  Text kept = output.substr(0, static_cast<size_t>(description - 1));
  return FindText(kept, ".EFI", 1, true) > 0 ? 2 : 1;
}

Text DriveRootOf(const Text& folder) {
  if (folder.empty()) return "";
  return folder.substr(0, 1) + ":\\";
}

bool SameDriveLetter(const Text& path, const Text& folder) {
  if (path.empty() || folder.empty()) return false;
  return UpperAscii(path.substr(0, 1)) == UpperAscii(folder.substr(0, 1));
}
