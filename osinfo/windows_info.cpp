#include "osinfo/windows_info.h"

#include <cstdint>

#include "base/line_map.h"
#include "data/embedded.h"
#include "osinfo/architecture.h"
#include "osinfo/boot_environment.h"
#include "osinfo/unix_time.h"
#include "system/offline_hive.h"

namespace {

const char kEditionAliases[] =
    "ProfessionalWorkstation|Pro For Workstations\r\nProfessionalEducation|Pro For Education";

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Applies "find|replace" rows in order, ignoring letter case.
Text ApplyLineMap(const Text& name, const Text& map, bool tabsToBlanks) {
  return RewriteByLineMap(tabsToBlanks ? ReplaceText(name, "\t", " ") : name, map);
}

struct HiveReader {
  MachineFacts& facts;
  Text root;
  Text ReadText(const Text& rest) const { return RegistryText(facts, root + rest); }
  // DWORD values are unsigned.
  uint32_t ReadInt(const Text& rest) const { return RegistryNumber(facts, root + rest); }
  bool Exists(const Text& rest) const { return RegistryValueExists(facts, root + rest); }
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

Text WindowsName(const Text& productName, const Text& editionId, const Text& ntdllVersion) {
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
  if (IsWindows11Release(ntdllVersion)) name = ReplaceText(name, "Windows 10", "Windows 11");
  name = ReplaceText(name, "Windows (TM)", "Windows");
  name = ReplaceText(name, "Preinstallation Environment", "PE");
  return EditionToChinese(name);
}

}  // namespace

Text GetWindowsInfo(MachineFacts& facts, const Text& drive, Text& version, Text& installDate,
                    Text& displayVersion) {
  HiveReader hive{facts, ""};
  bool offline = false;
  if (IsRunningSystemDrive(facts, drive)) {
    hive.root = "SOFTWARE";
  } else if (!drive.empty() && IsAsciiLetter(drive[0]) && facts.HasSoftwareHive(drive)) {
    hive.root = kOfflineHiveKey;
    offline = true;
    facts.CommandOutput(ConsoleCommand::kLoadOfflineHive, drive);
  }
  Text ntdllVersion = facts.NtdllVersion(drive);
  if (hive.root.empty()) return "";

  Text nt = kCurrentVersion;
  Text productName = hive.ReadText(nt + "ProductName");
  Text editionId = hive.ReadText(nt + "EditionID");
  Text revision = Revision(hive, ntdllVersion);
  installDate = InstallDate(hive);

  // Windows 10 and later still report CurrentVersion 6.3; the installation's
  // own ntdll.dll tells them apart (an offline Windows 7 stays 6.1 whatever
  // runs the program).
  Text majorMinor = IsWindows10Release(ntdllVersion) ? "10.0" : hive.ReadText(nt + "CurrentVersion");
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

  if (offline) facts.CommandOutput(ConsoleCommand::kUnloadOfflineHive, drive);

  return WindowsName(productName, editionId, ntdllVersion) + SystemArchitectureLabel(facts, drive) +
         ReadMarkerName(facts, drive);
}

bool IsWindows10Release(const Text& ntdllVersion) {
  Text head = MiddleText(ntdllVersion, 1, 3);
  return head == "10." || head == "6.4";
}

bool IsWindows11Release(const Text& ntdllVersion) {
  Text head = MiddleText(ntdllVersion, 1, 3);
  if (head == "11.") return true;
  if (head != "10.") return false;
  TextList parts = SplitText(ntdllVersion, ".");
  return parts.size() > 2 && TextToNumber(parts[2]) - 21995 > 0.0000001;
}

bool IsWindows7OrLaterRelease(const Text& ntdllVersion) {
  Text head = MiddleText(ntdllVersion, 1, 3);
  for (const char* release : {"6.1", "6.2", "6.3", "6.4", "10.", "11."})
    if (head == release) return true;
  return false;
}

Text EditionToChinese(const Text& name) { return ApplyLineMap(name, kx_edition_names_text(), true); }

Text ReadMarkerName(MachineFacts& facts, const Text& drive) {
  Text name;
  if (drive.empty() || !facts.MarkerName(drive, name)) return "";
  TextList parts = SplitText(name, ",");
  if (parts.size() != 2) return "";
  return " [" + TrimBlanks(parts[1]) + "]";
}
