#include "replay/machine.h"
#include "system/registry.h"

// A recorded machine holds HKEY_LOCAL_MACHINE values only.
Text ReadRegistryBytes(unsigned long root, const Text& valuePath) {
  if (root != kHkeyLocalMachine) return "";
  const auto& values = CurrentMachine().registry;
  auto it = values.find(UpperAscii(valuePath));
  return it == values.end() ? "" : it->second;
}

int RegistryValueExists(unsigned long root, const Text& valuePath) {
  return root == kHkeyLocalMachine && CurrentMachine().registry.count(UpperAscii(valuePath)) ? 1 : 0;
}
