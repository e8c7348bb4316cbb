#include "osinfo/windows_info.h"

#include <cstdint>

#include "base/line_map.h"
#include "data/embedded.h"
#include "osinfo/architecture.h"
#include "osinfo/file_version.h"
#include "osinfo/installation_files.h"
#include "osinfo/unix_time.h"
#include "system/command_line.h"
#include "system/command_runner.h"
#include "system/environment.h"
#include "system/folders.h"
#include "system/registry.h"

namespace {

const char kOfflineKey[] = "OrvTarnSystemVer";
const char kEditionAliases[] =
    "ProfessionalWorkstation|Pro For Workstations\r\nProfessionalEducation|Pro For Education";

Text DriveLetter(const Text& drive) { return MiddleText(drive, 1, 1); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

Text NtdllPath(const Text& drive, bool lowerCase) {
  if (IsRunningSystemDrive(drive)) return SystemFolder() + (lowerCase ? "\\ntdll.dll" : "\\NTDLL.DLL");
  return DriveLetter(drive) + (lowerCase ? ":\\Windows\\system32\\ntdll.dll" : ":\\Windows\\system32\\NTDLL.DLL");
}

Text NtdllVersion(const Text& drive, bool lowerCase = false) {
  Text ignored;
  return ReadFileVersion(NtdllPath(drive, lowerCase), ignored);
}

// Applies "find|replace" rows in order, ignoring letter case.
Text ApplyLineMap(const Text& name, const Text& map, bool tabsToBlanks) {
  return RewriteByLineMap(tabsToBlanks ? ReplaceText(name, "\t", " ") : name, map);
}

struct HiveReader {
  Text root;
  Text ReadText(const Text& rest) const { return ReadRegistryText(kHkeyLocalMachine, root + rest); }
  // DWORD values are unsigned.
  uint32_t ReadInt(const Text& rest) const {
    return static_cast<uint32_t>(ReadRegistryInt(kHkeyLocalMachine, root + rest));
  }
  bool Exists(const Text& rest) const { return RegistryValueExists(kHkeyLocalMachine, root + rest) != 0; }
};

const char kCurrentVersion[] = "\\Microsoft\\Windows NT\\CurrentVersion\\";

Text Revision(const HiveReader& hive, const Text& ntdllVersion) {
  Text nt = kCurrentVersion;
  Text revision;
  if (hive.Exists(nt + "UBR")) {
    revision = IntegerToText(hive.ReadInt(nt + "UBR"));
  } else if (hive.Exists(nt + "BuildLabEx")) {
    TextList parts = SplitText(hive.ReadText(nt + "BuildLabEx"), ".");
    if (parts.size() > 2) revision = parts[1];
  } else if (hive.Exists(nt + "CSDBuildNumber")) {
    revision = hive.ReadText(nt + "CSDBuildNumber");
  }
  if (revision.empty()) {
    TextList parts = SplitText(ntdllVersion, ".");
    if (parts.size() > 3) {
      int bracket = FindText(parts[3], "(");
      revision = bracket > 0 ? MiddleText(parts[3], 1, bracket - 2) : parts[3];
    }
  }
  return revision;
}

Text InstallDate(const HiveReader& hive) {
  Text state = hive.ReadText("\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState");
  if (UpperAscii(state) != "IMAGE_STATE_COMPLETE") return "未安装";
  // InstallDate is an unsigned count of seconds.
  uint32_t seconds = hive.ReadInt(Text(kCurrentVersion) + "InstallDate");
  if (seconds == 0) return "未知";
  return FormatUnixTime(IntegerToText(seconds), 1);
}

Text WindowsName(const Text& productName, const Text& editionId, const Text& drive) {
  Text name = productName;
  bool lts = FindText(name, "ltsc", 1, true) > 0 || FindText(name, "ltsb", 1, true) > 0;
  for (const char* family : {"Windows 10 Enterprise", "Windows 11 Enterprise"}) {
    // Without an EditionID the product name keeps its own edition.
    if (!lts && !TrimBlanks(editionId).empty() && EqualsIgnoreCase(MiddleText(name, 1, 21), family)) {
      name = Text(family, 11) + editionId;
      break;
    }
  }
  name = ApplyLineMap(name, kEditionAliases, false);
  if (IsWindows11(drive)) name = ReplaceText(name, "Windows 10", "Windows 11");
  name = ReplaceText(name, "Windows (TM)", "Windows");
  name = ReplaceText(name, "Preinstallation Environment", "PE");
  return EditionToChinese(name);
}

}  // namespace

Text OfflineHiveLoadCommand(const Text& regExePath, const Text& drive) {
  if (drive.empty() || !IsAsciiLetter(drive[0])) return "";
  return ProgramCommand(regExePath, Text(" load HKLM\\") + kOfflineKey + " \"" + DriveLetter(drive) +
                                        ":\\Windows\\System32\\config\\SOFTWARE\"");
}

Text OfflineHiveUnloadCommand(const Text& regExePath) {
  return ProgramCommand(regExePath, Text(" unload HKLM\\") + kOfflineKey);
}

Text GetWindowsInfo(const Text& drive, const Text& regExePath, Text& version, Text& installDate,
                    Text& displayVersion) {
  HiveReader hive;
  bool offline = false;
  if (IsRunningSystemDrive(drive)) {
    hive.root = "SOFTWARE";
  } else if (!drive.empty() && IsAsciiLetter(drive[0]) &&
             InstallationFileExists(DriveLetter(drive) + ":\\Windows\\System32\\config\\SOFTWARE")) {
    hive.root = kOfflineKey;
    offline = true;
    Text load = OfflineHiveLoadCommand(regExePath, drive);
    if (!load.empty()) RunConsoleCommand(load);
  }
  Text ntdllVersion = NtdllVersion(drive);
  if (hive.root.empty()) return "";

  Text nt = kCurrentVersion;
  Text productName = hive.ReadText(nt + "ProductName");
  Text editionId = hive.ReadText(nt + "EditionID");
  Text revision = Revision(hive, ntdllVersion);
  installDate = InstallDate(hive);

  // Windows 10 and later still report CurrentVersion 6.3; the installation's
  // own ntdll.dll tells them apart (an offline Windows 7 stays 6.1 whatever
  // runs the program).
  Text majorMinor = IsWindows10Family(drive) ? "10.0" : hive.ReadText(nt + "CurrentVersion");
  Text build = hive.ReadText(nt + "CurrentBuildNumber");
  if (build.empty()) build = hive.ReadText(nt + "CurrentBuild");
  // Neither part known: no version at all rather than a lone ".".
  if (majorMinor.empty() && build.empty()) {
    version = "";
  } else {
    version = majorMinor + "." + build;
    if (!revision.empty()) version += "." + revision;
  }

  displayVersion = hive.ReadText(nt + "DisplayVersion");
  if (RemoveAllBlanks(displayVersion).empty()) {
    Text servicePack = hive.ReadText(nt + "csdVersion");
    if (!servicePack.empty())
      displayVersion = ReplaceText(servicePack, "Service Pack ", "SP");
    else if (MiddleText(version, 1, 8) == "6.1.7600")
      displayVersion = "(RTM)";
  }

  if (offline) {
    Text unload = OfflineHiveUnloadCommand(regExePath);
    if (!unload.empty()) RunConsoleCommand(unload);
  }

  return WindowsName(productName, editionId, drive) + SystemArchitectureLabel(drive) + ReadMarkerName(drive);
}

int IsWindows10Family(const Text& drive) {
  Text version = NtdllVersion(drive);
  return MiddleText(version, 1, 3) == "10." || MiddleText(version, 1, 3) == "6.4" ? 1 : 0;
}

int IsWindows11(const Text& drive) {
  Text version = NtdllVersion(drive);
  Text head = MiddleText(version, 1, 3);
  if (head == "11.") return 1;
  if (head != "10.") return 0;
  TextList parts = SplitText(version, ".");
  return parts.size() > 2 && TextToNumber(parts[2]) - 21995 > 0.0000001 ? 1 : 0;
}

int IsWindows7OrLater(const Text& drive) {
  Text head = MiddleText(NtdllVersion(drive, true), 1, 3);
  for (const char* release : {"6.1", "6.2", "6.3", "6.4", "10.", "11."})
    if (head == release) return 1;
  return 0;
}

Text EditionToChinese(const Text& name) { return ApplyLineMap(name, kx_edition_names_text(), true); }

Text ReadMarkerName(const Text& drive) {
  Text path = DriveLetter(drive) + ":\\Windows\\orvsystem.dat";
  if (drive.empty() || !InstallationFileExists(path)) return "";
  TextList parts = SplitText(ReadMarkerConfigName(path), ",");
  if (parts.size() != 2) return "";
  return " [" + TrimBlanks(parts[1]) + "]";
}
