#include "system/machine_facts.h"

namespace {

const struct {
  NativeMachine machine;
  const char* name;
} kNativeMachineNames[] = {
    {NativeMachine::kX86, "x86"},
    {NativeMachine::kX64, "x64"},
    {NativeMachine::kArm64, "ARM64"},
    {NativeMachine::kOther, "other"},
};

}  // namespace

Text NativeMachineName(NativeMachine machine) {
  for (const auto& entry : kNativeMachineNames)
    if (entry.machine == machine) return entry.name;
  return "";
}

NativeMachine NativeMachineOfArchitecture(unsigned short architecture) {
  switch (architecture) {
    case 0: return NativeMachine::kX86;
    case 9: return NativeMachine::kX64;
    case 12: return NativeMachine::kArm64;
    case 0xFFFF: return NativeMachine::kUnknown;
    default: return NativeMachine::kOther;
  }
}

NativeMachine NativeMachineFromName(const Text& name) {
  for (const auto& entry : kNativeMachineNames)
    if (EqualsIgnoreCase(name, entry.name)) return entry.machine;
  return NativeMachine::kUnknown;
}

Text RegistryText(MachineFacts& facts, const Text& valuePath) {
  return RegistryValueText(facts.ReadRegistry(valuePath));
}

unsigned int RegistryNumber(MachineFacts& facts, const Text& valuePath) {
  return RegistryValueNumber(facts.ReadRegistry(valuePath));
}

bool RegistryValueExists(MachineFacts& facts, const Text& valuePath) {
  return IsRegistryValuePresent(facts.ReadRegistry(valuePath), valuePath);
}
