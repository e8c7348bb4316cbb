#include "tool/system_facts.h"

Text FirmwareTypeName(int firmwareType) {
  if (firmwareType == 1) return "Legacy BIOS";
  if (firmwareType == 2) return "UEFI";
  return "Unknown";
}

Text TpmVersionText(int loaded, uint32_t result, uint32_t version) {
  if (!loaded) return "UNKNOWN";
  // Only TBS itself can say there is no TPM. A TBS service that is not
  // there or does not run (WinPE without its TPM part, a disabled service)
  // says nothing about the TPM.
  if (result == kTbsTpmNotFound) return "NOT FOUND";
  if (result != 0) return "UNKNOWN";
  if (version == 1) return "v1.2";
  if (version == 2) return "v2.0";
  return "UNKNOWN";
}

uint32_t QueryTbsWhileStarting(const std::function<uint32_t()>& query, const std::function<void()>& pause,
                               int attempts) {
  uint32_t result = query();
  for (int tried = 1; result == kTbsServiceStartPending && tried < attempts; ++tried) {
    pause();
    result = query();
  }
  return result;
}

Text SecureBootText(int firmwareType, int variable, int registry) {
  if (variable == 1) return "ENABLED";
  if (variable == 0) return "DISABLED";
  if (firmwareType == 1) return "UNSUPPORTED";
  if (registry == 1) return "ENABLED";
  if (registry == 0) return "DISABLED";
  if (variable == -2) return "UNSUPPORTED";
  return "UNKNOWN";
}

Text UptimeText(uint64_t milliseconds) {
  uint64_t s = milliseconds / 1000;
  uint64_t parts[4] = {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
  const char* units[4] = {"d", "h", "m", "s"};
  Text out;
  for (int i = 0; i < 4; ++i) {
    if (out.empty() && parts[i] == 0 && i < 3) continue;
    if (!out.empty()) out += " ";
    out += std::to_string(parts[i]) + units[i];
  }
  return out;
}

Text PercentText(uint64_t part, uint64_t whole) {
  if (whole == 0) return "0%";
  return std::to_string((part * 100 + whole / 2) / whole) + "%";
}
