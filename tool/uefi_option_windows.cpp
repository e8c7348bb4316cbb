// --uefi: Secure Boot from the firmware variable, else the state Windows
// keeps in the registry.
#include <windows.h>

#include "base/tool_output_keys.h"
#include "tool/options.h"
#include "tool/system_facts.h"
#include "tool/win_helpers.h"

namespace {

const wchar_t kGlobalVariables[] = L"{8be4df61-93ca-11d2-aa0d-00e098032b8c}";

// 1/0 for a one-byte variable, -2 when the firmware has no such variable,
// -1 when it could not be read.
int ReadFirmwareByte(const wchar_t* name) {
  BYTE value = 0;
  SetLastError(0);
  DWORD n = GetFirmwareEnvironmentVariableW(name, kGlobalVariables, &value, sizeof value);
  if (n == 1) return value ? 1 : 0;
  return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? -2 : -1;
}

}  // namespace

int RunUefiOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  YamlNode& section = AddYamlChild(writer.root, "UEFI");
  int firmware = ToolFirmwareType();
  int variable = -1;
  int setupMode = -1;
  if (firmware != 1) {
    if (!ToolEnablePrivilege(L"SeSystemEnvironmentPrivilege"))
      AddYamlError(writer, "SeSystemEnvironmentPrivilege required");
    variable = ReadFirmwareByte(L"SecureBoot");
    setupMode = ReadFirmwareByte(L"SetupMode");
  }
  long long registry =
      ToolRegistryNumber(L"SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State", L"UEFISecureBootEnabled");
  SetYamlText(section, tool_keys::kUefiSecureBoot.name, SecureBootText(firmware, variable, static_cast<int>(registry)));
  SetYamlText(section, "Firmware", FirmwareTypeName(firmware));
  if (setupMode == 0 || setupMode == 1) SetYamlBool(section, "Setup Mode", setupMode == 1);
  return 0;
}
