// TPM, Secure Boot and BitLocker state.
#include "probes/platform/security.h"

#include "base/tool_output_keys.h"

Text TpmText(MachineFacts& facts) { return TpmTextFromOutput(facts.ToolOutput(" --sys")); }

Text TpmTextFromOutput(const Text& sysOutput) {
  Text value = UnquoteToolText(ToolValue(sysOutput, tool_keys::kSysTpm));
  if (FindText(value, "NOT FOUND", 1, true) > 0) return "未找到";
  if (FindText(value, "UNSUPPORTED", 1, true) > 0) return "不支持";
  if (FindText(value, "Unknown", 1, true) > 0) return "Unknown";
  if (RemoveAllBlanks(value).empty()) return "Unknown";
  return "已开启 " + value;
}

SecureBoot SecureBootState(MachineFacts& facts) { return SecureBootStateFromOutput(facts.ToolOutput(" --uefi")); }

SecureBoot SecureBootStateFromOutput(const Text& uefiOutput) {
  Text value = ToolValue(uefiOutput, tool_keys::kUefiSecureBoot);
  if (FindText(value, "ENABLED", 1, true) > 0) return SecureBoot::kEnabled;
  if (FindText(value, "DISABLED", 1, true) > 0) return SecureBoot::kDisabled;
  return SecureBoot::kUnsupported;
}

int BitLockerState(MachineFacts& facts) {
  return static_cast<int>(RegistryNumber(facts, "SYSTEM\\CurrentControlSet\\Control\\BitlockerStatus\\BootStatus"));
}
