#include "osinfo/architecture.h"

#include "osinfo/boot_environment.h"

namespace {

const char kEnvironmentKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\";

}  // namespace

bool IsArm64Windows(MachineFacts& facts) {
  if (!facts.Is64BitWindows()) return false;
  Text architecture = RegistryText(facts, Text(kEnvironmentKey) + "PROCESSOR_ARCHITECTURE");
  if (!EqualsIgnoreCase(architecture, "ARM64")) return false;
  Text identifier = RegistryText(facts, Text(kEnvironmentKey) + "PROCESSOR_IDENTIFIER");
  return EqualsIgnoreCase(MiddleText(identifier, 1, 3), "ARM");
}

Text SystemArchitectureLabel(MachineFacts& facts, const Text& drive) {
  if (IsRunningSystemDrive(facts, drive)) {
    if (!facts.Is64BitWindows()) return " 32位";
    if (IsArm64Windows(facts)) return " ARM 64位";
    return " 64位";
  }
  return facts.NtdllIs64Bit(drive) ? " 64位" : " 32位";
}
