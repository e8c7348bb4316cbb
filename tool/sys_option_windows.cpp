// --sys: Windows, firmware, TPM and memory facts.
#include <windows.h>

#include "base/code_page.h"
#include "tool/collector_rules.h"
#include "base/tool_output_keys.h"
#include "tool/options.h"
#include "tool/system_facts.h"
#include "tool/tool_files.h"
#include "tool/win_helpers.h"

namespace {

struct TpmDeviceInfo {
  UINT32 structVersion;
  UINT32 tpmVersion;
  UINT32 tpmInterfaceType;
  UINT32 tpmImpRevision;
};

struct TbsContextParams {
  UINT32 version;
};

// Tries while the TBS service reports that it is still starting: about two
// seconds at most.
const int kTbsAttempts = 10;
const DWORD kTbsPauseMilliseconds = 200;

// The TPM version through the TPM base services (tbs.dll of the system
// folder, loaded at run time: Windows 7 has no Tbsi_GetDeviceInfo, and a
// preinstallation environment may have no tbs.dll at all).
Text TpmText() {
  ScopedModule library = LoadSystemLibrary(L"tbs.dll");
  HMODULE tbs = library.Get();
  if (!tbs) return TpmVersionText(0, 0, 0);
  typedef UINT32(WINAPI * GetDeviceInfoFunction)(UINT32, void*);
  typedef UINT32(WINAPI * ContextCreateFunction)(const TbsContextParams*, void**);
  typedef UINT32(WINAPI * ContextCloseFunction)(void*);
  GetDeviceInfoFunction getInfo = ProcedureCast<GetDeviceInfoFunction>(GetProcAddress(tbs, "Tbsi_GetDeviceInfo"));
  auto pause = [] { Sleep(kTbsPauseMilliseconds); };
  Text text;
  if (getInfo) {
    TpmDeviceInfo info = {};
    UINT32 result = QueryTbsWhileStarting(
        [&] {
          info = TpmDeviceInfo();
          info.structVersion = 2;  // TPM_VERSION_20, as the structure asks
          return getInfo(sizeof info, &info);
        },
        pause, kTbsAttempts);
    text = TpmVersionText(1, result, info.tpmVersion);
  } else {
    ContextCreateFunction create = ProcedureCast<ContextCreateFunction>(GetProcAddress(tbs, "Tbsi_Context_Create"));
    ContextCloseFunction close = ProcedureCast<ContextCloseFunction>(GetProcAddress(tbs, "Tbsip_Context_Close"));
    if (create && close) {
      TbsContextParams params = {1};  // TBS_CONTEXT_VERSION_ONE: a TPM 1.2 context
      void* context = nullptr;
      UINT32 result = QueryTbsWhileStarting(
          [&] {
            context = nullptr;
            return create(&params, &context);
          },
          pause, kTbsAttempts);
      if (result == 0 && context) close(context);
      text = TpmVersionText(1, result, 1);
    } else {
      text = TpmVersionText(0, 0, 0);
    }
  }
  return text;
}

Text VersionText() {
  unsigned major = 0, minor = 0, build = 0;
  if (!ToolWindowsVersion(major, minor, build)) return "";
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

Text ArchitectureName(WORD architecture) {
  switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: return "x64";
    case PROCESSOR_ARCHITECTURE_INTEL: return "x86";
    case PROCESSOR_ARCHITECTURE_ARM: return "ARM";
    case 12: return "ARM64";
    case PROCESSOR_ARCHITECTURE_IA64: return "IA64";
    default: return "Unknown";
  }
}

}  // namespace

int RunSysOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  YamlNode& s = AddYamlChild(writer.root, "System");
  const wchar_t* current = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  SetYamlText(s, "OS", ToolRegistryText(current, L"ProductName"));
  SetYamlText(s, "Build Number", VersionText());
  SetYamlText(s, "Edition", ToolRegistryText(current, L"EditionID"));
  SetYamlText(s, "Display Version", ToolRegistryText(current, L"DisplayVersion"));
  long long ubr = ToolRegistryNumber(current, L"UBR");
  if (ubr >= 0) SetYamlNumber(s, "UBR", ubr);
  else SetYamlNoNumber(s, "UBR");

  wchar_t name[MAX_COMPUTERNAME_LENGTH + 2] = {};
  DWORD nameSize = MAX_COMPUTERNAME_LENGTH + 1;
  bool named = GetComputerNameW(name, &nameSize) != FALSE;
  SetYamlText(s, "Computer Name", named ? TextFromWide(name, wcsnlen(name, MAX_COMPUTERNAME_LENGTH + 1)) : Text());
  wchar_t user[258] = {};
  DWORD userSize = 257;
  SetYamlText(s, "Username", GetUserNameW(user, &userSize) ? TextFromWide(user, wcsnlen(user, 257)) : Text());

  wchar_t folder[MAX_PATH + 1] = {};
  UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  SetYamlText(s, "System Directory", n && n < MAX_PATH ? TextFromWide(folder, n) : Text());
  n = GetSystemWindowsDirectoryW(folder, MAX_PATH);
  SetYamlText(s, "Windows Directory", n && n < MAX_PATH ? TextFromWide(folder, n) : Text());

  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  SetYamlText(s, "Processor Architecture", ArchitectureName(info.wProcessorArchitecture));
  // dwNumberOfProcessors counts the caller's processor group only (at most 64).
  SetYamlNumber(s, "Logical Processors",
                LogicalProcessorTotal(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS), info.dwNumberOfProcessors));
  SetYamlText(s, "Uptime", UptimeText(GetTickCount64()));
  // The kernel records the safe-boot mode here for the service manager (what
  // GetSystemMetrics(SM_CLEANBOOT) answers, without loading user32).
  SetYamlBool(s, "Safe Mode",
              ToolRegistryNumber(L"SYSTEM\\CurrentControlSet\\Control\\SafeBoot\\Option", L"OptionValue") > 0);

  int firmware = ToolFirmwareType();
  SetYamlText(s, "Firmware", FirmwareTypeName(firmware));
  SetYamlText(s, tool_keys::kSysTpm.name, TpmText());

  SetYamlNumber(s, "Page Size", info.dwPageSize);
  MEMORYSTATUSEX memory = {};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    SetYamlText(s, "Memory Usage", std::to_string(memory.dwMemoryLoad) + "%");
    YamlNode& physical = AddYamlChild(s, "Physical Memory");
    SetYamlUnsigned(physical, "Free", memory.ullAvailPhys);
    SetYamlUnsigned(physical, "Total", memory.ullTotalPhys);
    YamlNode& paging = AddYamlChild(s, "Paging File");
    SetYamlUnsigned(paging, "Free", memory.ullAvailPageFile);
    SetYamlUnsigned(paging, "Total", memory.ullTotalPageFile);
  }
  return 0;
}
