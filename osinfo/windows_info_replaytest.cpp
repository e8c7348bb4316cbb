#include <gtest/gtest.h>

#include "osinfo/architecture.h"
#include "osinfo/windows_info.h"
#include "replay/machine.h"
#include "replay/replay_facts.h"
#include "system/offline_hive.h"

namespace {

const char kBase[] =
    "[system]\n"
    "windows_folder=C:\\Windows\\\n"
    "system_folder=C:\\Windows\\system32\\\n"
    "bits=64\n";

const char kNt[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";
const char kComplete[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:IMAGE_STATE_COMPLETE\n";

// A recorded machine made from machine.ini text, and its facts.
struct Machine {
  RecordedMachine recorded;
  ReplayFacts facts{recorded};
  explicit Machine(const Text& ini) {
    Text error;
    EXPECT_TRUE(ParseMachineIni(ini, recorded, error)) << error;
  }
};

// "[registry]" lines for values under ...\Windows NT\CurrentVersion.
Text Nt(const Text& lines) {
  Text out;
  for (const Text& line : SplitText(lines, "\n")) out += kNt + line + "\n";
  return out;
}

struct Info {
  Text name, version, installDate, displayVersion;
};

Info InfoOf(const Text& ini, const Text& drive = "C:\\") {
  Machine machine(ini);
  Info info{"", "(unset)", "(unset)", "(unset)"};
  info.name = GetWindowsInfo(machine.facts, drive, info.version, info.installDate,
                             info.displayVersion);
  return info;
}

}  // namespace

TEST(WindowsInfo, CurrentWindows11) {
  Info info = InfoOf(Text(kBase) + "ntdll_version=10.0.22631.3007 (WinBuild.160101.0800)\n[registry]\n" +
                  Nt("ProductName=sz:Windows 10 Pro\nEditionID=sz:Professional\nCurrentVersion=sz:6.3\n"
                     "CurrentBuildNumber=sz:22631\nCurrentBuild=sz:22631\nUBR=dword:3007\n"
                     "DisplayVersion=sz:23H2\nInstallDate=dword:1700000000") +
                  kComplete);
  EXPECT_EQ(info.name, "Windows 11 专业版 64位");
  EXPECT_EQ(info.version, "10.0.22631.3007");
  EXPECT_EQ(info.installDate, "2023-11-15 06:13:20");
  EXPECT_EQ(info.displayVersion, "23H2");
}

TEST(WindowsInfo, NamingRules) {
  const struct { const char* productName; const char* editionId; const char* ntdll; const char* name; } cases[] = {
      {"Windows 10 Enterprise", "IoTEnterprise", "10.0.19045.1", "Windows 10 IoT企业版 64位"},
      {"windows 10 enterprise", "Enterprise", "10.0.19045.1", "Windows 10 企业版 64位"},
      {"Windows 10 Enterprise", "Enterprise", "10.0.22000.1", "Windows 11 企业版 64位"},
      {"Windows 10 Enterprise", "", "10.0.19045.1", "Windows 10 企业版 64位"},
      {"Windows 11 Enterprise", "EnterpriseEval", "10.0.22000.1", "Windows 11 企业评估版 64位"},
      // LTSC and LTSB names keep their own text, then the map names them.
      {"Windows 10 Enterprise LTSC 2021", "EnterpriseS", "10.0.19044.1", "Windows 10 企业长期服务版 2021 64位"},
      {"Windows 10 Enterprise ltsc 2019", "EnterpriseS", "10.0.17763.1", "Windows 10 企业长期服务版 2019 64位"},
      {"Windows 10 Enterprise 2016 LTSB", "EnterpriseS", "10.0.14393.1", "Windows 10 LTSB 2016 企业长期服务版 64位"},
      // Windows 11 from build 21996 on.
      {"Windows 10 Pro", "Professional", "10.0.21995.1", "Windows 10 专业版 64位"},
      {"Windows 10 Pro", "Professional", "10.0.21996.1", "Windows 11 专业版 64位"},
      {"Windows 10 Home", "Core", "11.0.1.1", "Windows 11 家庭版 64位"},
      {"Windows 10 Pro Education", "ProfessionalEducation", "10.0.19045.1", "Windows 10 专业教育版 64位"},
      {"Windows 10 ProfessionalWorkstation", "", "10.0.19045.1", "Windows 10 专业工作站版 64位"},
      {"Windows (TM) 7 Ultimate", "Ultimate", "6.1.7601.1", "Windows 7 旗舰版 64位"},
      {"Windows Preinstallation Environment", "WindowsPE", "10.0.19041.1", "Windows PE 64位"},
      {"Windows 7 Home Premium", "HomePremium", "6.1.7601.1", "Windows 7 家庭高级版 64位"},
  };
  for (const auto& c : cases) {
    Info info = InfoOf(Text(kBase) + "ntdll_version=" + c.ntdll + "\n[registry]\n" +
                    Nt(Text("ProductName=sz:") + c.productName + "\nEditionID=sz:" + c.editionId));
    EXPECT_EQ(info.name, c.name) << c.productName << " / " << c.editionId;
  }
}

TEST(WindowsInfo, ArchitectureLabel) {
  const char kArm[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\";
  const struct { const char* bits; const char* architecture; const char* identifier; const char* label; } cases[] = {
      {"64", "AMD64", "Intel64 Family 6 Model 154", " 64位"},
      {"64", "ARM64", "ARMv8 (64-bit) Family 8 Model D4B", " ARM 64位"},
      {"64", "arm64", "armv8", " ARM 64位"},
      {"64", "ARM64", "Intel64 Family 6", " 64位"},
      {"64", "AMD64", "ARMv8 (64-bit)", " 64位"},
      {"32", "ARM64", "ARMv8 (64-bit)", " 32位"},
      {"32", "x86", "x86 Family 6", " 32位"},
  };
  for (const auto& c : cases) {
    Machine machine(Text("[system]\nwindows_folder=C:\\Windows\\\nbits=") + c.bits + "\n[registry]\n" + kArm +
                    "PROCESSOR_ARCHITECTURE=sz:" + c.architecture + "\n" + kArm +
                    "PROCESSOR_IDENTIFIER=sz:" + c.identifier + "\n");
    EXPECT_EQ(SystemArchitectureLabel(machine.facts, "C:\\"), c.label) << c.bits << c.architecture << c.identifier;
  }
}

TEST(WindowsInfo, RevisionSourcesInOrder) {
  const char kNtdll[] = "6.1.7601.24545 (win7sp1_ldr.191030-0600)";
  const struct { const char* values; const char* ntdll; const char* version; } cases[] = {
      {"UBR=dword:3007\nBuildLabEx=sz:7601.24214.amd64fre\nCSDBuildNumber=sz:1130", kNtdll, "6.1.7601.3007"},
      {"UBR=dword:0", kNtdll, "6.1.7601.0"},
      {"BuildLabEx=sz:7601.24214.amd64fre.win7sp1_ldr.180807-0600\nCSDBuildNumber=sz:1130", kNtdll,
       "6.1.7601.24214"},
      // A BuildLabEx of two parts or fewer gives nothing; CSDBuildNumber is not asked.
      {"BuildLabEx=sz:7601.24214\nCSDBuildNumber=sz:1130", kNtdll, "6.1.7601.24545"},
      {"CSDBuildNumber=sz:1130", kNtdll, "6.1.7601.1130"},
      {"CSDBuildNumber=sz:", kNtdll, "6.1.7601.24545"},
      {"", kNtdll, "6.1.7601.24545"},
      {"", "6.1.7601.17514", "6.1.7601.17514"},
      {"", "6.1.7601", "6.1.7601"},
      {"", "6.1.7601.(x)", "6.1.7601"},
      {"", "", "6.1.7601"},
  };
  for (const auto& c : cases) {
    Text values = Text("CurrentVersion=sz:6.1\nCurrentBuildNumber=sz:7601") + (*c.values ? "\n" : "") + c.values;
    Info info = InfoOf(Text(kBase) + "ntdll_version=" + c.ntdll + "\n[registry]\n" + Nt(values));
    EXPECT_EQ(info.version, c.version) << c.values << " / " << c.ntdll;
  }
}

TEST(WindowsInfo, VersionNumberSources) {
  const struct { const char* values; const char* ntdll; const char* version; } cases[] = {
      // Windows 10 and later report CurrentVersion 6.3: the ntdll version decides.
      {"CurrentVersion=sz:6.3\nCurrentBuildNumber=sz:19045\nUBR=dword:4291", "10.0.19045.4291 (x)", "10.0.19045.4291"},
      {"CurrentVersion=sz:6.4\nCurrentBuildNumber=sz:9841", "6.4.9841.0 (x)", "10.0.9841.0"},
      {"CurrentVersion=sz:6.3\nCurrentBuild=sz:9600\nUBR=dword:17031", "6.3.9600.17031", "6.3.9600.17031"},
      {"CurrentVersion=sz:6.3\nCurrentBuildNumber=sz:9600\nCurrentBuild=sz:9601", "6.3.9600.1", "6.3.9600.1"},
      // Neither CurrentVersion nor a build: no version, not even the revision.
      {"UBR=dword:3007", "6.3.9600.17031", ""},
      {"", "6.1.7601.24545 (win7sp1_ldr.191030-0600)", ""},
  };
  for (const auto& c : cases) {
    Info info = InfoOf(Text(kBase) + "ntdll_version=" + c.ntdll + "\n[registry]\n" + Nt(c.values));
    EXPECT_EQ(info.version, c.version) << c.values;
  }
}

TEST(WindowsInfo, DisplayVersionRules) {
  const struct { const char* values; const char* ntdll; const char* display; } cases[] = {
      {"DisplayVersion=sz:22H2\ncsdVersion=sz:Service Pack 1", "10.0.19045.1", "22H2"},
      {"csdVersion=sz:Service Pack 1", "6.1.7601.24545 (x)", "SP1"},
      {"DisplayVersion=sz:  \ncsdVersion=sz:Service Pack 2", "6.0.6002.1", "SP2"},
      {"csdVersion=sz:service pack 1", "6.1.7601.1", "service pack 1"},
      // Windows 7 RTM: 6.1.7600 without a service pack.
      {"BuildLabEx=sz:7600.16385.amd64fre.win7_rtm.090713-1255", "6.1.7600.16385 (win7_rtm.090713-1255)",
       "(RTM)"},
      {"DisplayVersion=sz:  ", "6.1.7601.1", "  "},
      {"", "6.1.7601.1", ""},
  };
  for (const auto& c : cases) {
    Text build = MiddleText(c.ntdll, 5, 4);
    Text values = "CurrentVersion=sz:" + MiddleText(c.ntdll, 1, 3) + "\nCurrentBuildNumber=sz:" + build +
                  (*c.values ? "\n" : "") + c.values;
    Info info = InfoOf(Text(kBase) + "ntdll_version=" + c.ntdll + "\n[registry]\n" + Nt(values));
    EXPECT_EQ(info.displayVersion, c.display) << c.values;
  }
  Info rtm = InfoOf(Text(kBase) + "ntdll_version=6.1.7600.16385 (win7_rtm.090713-1255)\n[registry]\n" +
                 Nt("CurrentVersion=sz:6.1\nCurrentBuildNumber=sz:7600"));
  EXPECT_EQ(rtm.version, "6.1.7600.16385");
  EXPECT_EQ(rtm.displayVersion, "(RTM)");
}

TEST(WindowsInfo, ImageStateAndInstallDate) {
  const char kState[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:";
  const struct { const char* state; const char* installDate; const char* expected; } cases[] = {
      {"IMAGE_STATE_COMPLETE", "dword:1700000000", "2023-11-15 06:13:20"},
      {"image_state_complete", "dword:999999999", "2001-09-09 09:46:39"},
      {"IMAGE_STATE_COMPLETE", "dword:0xFFFFFFFF", "2106-02-07 14:28:15"},
      {"IMAGE_STATE_COMPLETE", "dword:0", "未知"},
      {"IMAGE_STATE_COMPLETE", nullptr, "未知"},
      {"IMAGE_STATE_UNDEPLOYABLE", "dword:1700000000", "未安装"},
      {"IMAGE_STATE_SPECIALIZE_RESEAL_TO_OOBE", "dword:1700000000", "未安装"},
      {nullptr, "dword:1700000000", "未安装"},
  };
  for (const auto& c : cases) {
    Text ini = Text(kBase) + "ntdll_version=10.0.19045.1\n[registry]\n" + Nt("ProductName=sz:Windows 10 Pro");
    if (c.state) ini += Text(kState) + c.state + "\n";
    if (c.installDate) ini += Text(kNt) + "InstallDate=" + c.installDate + "\n";
    EXPECT_EQ(InfoOf(ini).installDate, c.expected) << (c.state ? c.state : "no state");
  }
}

TEST(WindowsInfo, MarkerName) {
  const struct { const char* marker; const char* expected; } cases[] = {
      {"PE,Kestrix Rescue", " [Kestrix Rescue]"},
      {"PE,  救援盘 2024  ", " [救援盘 2024]"},
      {"PE,", ""},
      {"Kestrix Rescue", ""},
      {"PE,Kestrix,Rescue", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    Machine machine(Text(kBase) + "[marker]\nname=" + c.marker + "\n");
    EXPECT_EQ(ReadMarkerName(machine.facts, "C:\\"), c.expected) << c.marker;
  }
  Machine noMarker(kBase);
  EXPECT_EQ(ReadMarkerName(noMarker.facts, "C:\\"), "");
  Info info = InfoOf(Text(kBase) + "ntdll_version=10.0.19045.1\n[registry]\n" + Nt("ProductName=sz:Windows 10 Pro") +
                  "[marker]\nname=PE,Kestrix Rescue\n");
  EXPECT_EQ(info.name, "Windows 10 专业版 64位 [Kestrix Rescue]");
}

TEST(WindowsInfo, ReleaseTestsReadNtdllsVersion) {
  const struct { const char* ntdll; int win7OrLater, win10Family, win11; } cases[] = {
      {"5.1.2600.5512 (xpsp.080413-2111)", 0, 0, 0},
      {"6.0.6002.18005", 0, 0, 0},
      {"6.1.7601.24545 (win7sp1_ldr.191030-0600)", 1, 0, 0},
      {"6.3.9600.17031", 1, 0, 0},
      {"6.4.9841.0", 1, 1, 0},
      {"10.0.19045.4291 (WinBuild.160101.0800)", 1, 1, 0},
      {"10.0.22000.1", 1, 1, 1},
      {"10.0", 1, 1, 0},
      {"11.0.1.1", 1, 0, 1},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWindows7OrLaterRelease(c.ntdll), c.win7OrLater != 0) << c.ntdll;
    EXPECT_EQ(IsWindows10Release(c.ntdll), c.win10Family != 0) << c.ntdll;
    EXPECT_EQ(IsWindows11Release(c.ntdll), c.win11 != 0) << c.ntdll;
  }
}

// Another installation on drive D, beside the running Windows 11 on C.
namespace {

const char kOffline[] =
    "[system]\n"
    "windows_folder=C:\\Windows\\\n"
    "system_folder=C:\\Windows\\system32\\\n"
    "bits=64\n"
    "ntdll_version=10.0.22631.3007 (WinBuild.160101.0800)\n"
    "offline_drive=D\n"
    "offline_ntdll_version=6.1.7601.24545 (win7sp1_ldr.191030-0600)\n"
    "offline_bits=64\n"
    "[registry]\n"
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 10 Pro\n"
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuildNumber=sz:22631\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\ProductName=sz:Windows 7 Ultimate\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\EditionID=sz:Ultimate\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\CurrentVersion=sz:6.1\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\CurrentBuildNumber=sz:7601\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\CSDVersion=sz:Service Pack 1\n"
    "OrvTarnSystemVer\\Microsoft\\Windows NT\\CurrentVersion\\InstallDate=dword:1300000000\n"
    "OrvTarnSystemVer\\Microsoft\\Windows\\CurrentVersion\\Setup\\State\\ImageState=sz:IMAGE_STATE_COMPLETE\n";

const char kLoad[] =
    "\"C:\\Windows\\system32\\reg.exe\" load HKLM\\OrvTarnSystemVer \"D:\\Windows\\System32\\config\\SOFTWARE\"";
const char kUnload[] = "\"C:\\Windows\\system32\\reg.exe\" unload HKLM\\OrvTarnSystemVer";

}  // namespace

TEST(WindowsInfoOffline, ReadsTheLoadedHiveAndUnloadsIt) {
  for (const char* drive : {"D:\\", "d:", "D"}) {
    Machine machine(kOffline);
    machine.recorded.commandOutputs["reg-load"] = "操作成功完成。\r\n";
    Text version, installDate, displayVersion;
    Text name = GetWindowsInfo(machine.facts, drive, version, installDate, displayVersion);
    EXPECT_EQ(name, "Windows 7 旗舰版 64位") << drive;
    EXPECT_EQ(version, "6.1.7601.24545");
    EXPECT_EQ(installDate, "2011-03-13 15:06:40");
    EXPECT_EQ(displayVersion, "SP1");
    EXPECT_EQ(machine.facts.CommandsRun(), TextList({"reg-load", "reg-unload"}));
  }
}

TEST(WindowsInfoOffline, BitnessFromTheInstallationsNtdll) {
  const struct { const char* line; const char* label; } cases[] = {
      {"offline_bits=64", " 64位"}, {"offline_bits=32", " 32位"}, {"", " 32位"}};
  for (const auto& c : cases) {
    Machine machine(ReplaceText(kOffline, "offline_bits=64", c.line));
    EXPECT_EQ(SystemArchitectureLabel(machine.facts, "D:\\"), c.label) << c.line;
    EXPECT_EQ(SystemArchitectureLabel(machine.facts, "C:\\"), " 64位");
  }
}

TEST(WindowsInfoOffline, DriveWithoutHiveGivesNothingAndRunsNothing) {
  for (const char* drive : {"E:\\", "", "&:\\", "\"", "1:"}) {
    Machine machine(kOffline);
    Text version = "v", installDate = "i", displayVersion = "d";
    EXPECT_EQ(GetWindowsInfo(machine.facts, drive, version, installDate, displayVersion), "")
        << drive;
    EXPECT_EQ(version + installDate + displayVersion, "vid");
    EXPECT_TRUE(machine.facts.CommandsRun().empty()) << drive;
  }
}

TEST(WindowsInfoOffline, CommandLinesQuoteEveryPath) {
  EXPECT_EQ(OfflineHiveLoadCommand("C:\\Windows\\system32\\reg.exe", "D:\\"), kLoad);
  EXPECT_EQ(OfflineHiveUnloadCommand("C:\\Windows\\system32\\reg.exe"), kUnload);
  EXPECT_EQ(OfflineHiveLoadCommand("C:\\Program Files\\reg.exe", "e"),
            "\"C:\\Program Files\\reg.exe\" load HKLM\\OrvTarnSystemVer \"e:\\Windows\\System32\\config\\SOFTWARE\"");
  // Paths that cmd.exe would read as more than a path are never run.
  for (const char* regExe : {"", "C:\\a\"&calc&\"\\reg.exe", "C:\\%COMSPEC%\\reg.exe", "C:\\x\r\nreg.exe"}) {
    EXPECT_EQ(OfflineHiveLoadCommand(regExe, "D:\\"), "") << regExe;
    EXPECT_EQ(OfflineHiveUnloadCommand(regExe), "") << regExe;
  }
  for (const char* drive : {"", "&", "\"", "%", "1"}) EXPECT_EQ(OfflineHiveLoadCommand("reg.exe", drive), "");
}
