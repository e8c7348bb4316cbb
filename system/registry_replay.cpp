#include "replay/machine.h"
#include "system/folders.h"
#include "system/registry.h"

// A recorded machine holds HKEY_LOCAL_MACHINE values only, by the path the
// program reads them with.
Text ReadRegistryBytes(unsigned long root, const Text& valuePath) {
  if (root != kHkeyLocalMachine) return "";
  const auto& values = CurrentMachine().registry;
  auto it = values.find(UpperAscii(valuePath));
  return it == values.end() ? "" : it->second;
}

// A key "opens" when a recorded value lies in it or below it.
int RegistryValueExists(unsigned long root, const Text& valuePath) {
  if (root != kHkeyLocalMachine) return 0;
  const auto& values = CurrentMachine().registry;
  RegistryPath path = SplitRegistryPath(valuePath);
  if (path.valueName.empty()) {
    Text key = UpperAscii(path.keyPath);
    key = WithTrailingBackslash(key);
    auto it = values.lower_bound(key);
    return it != values.end() && it->first.compare(0, key.size(), key) == 0 ? 1 : 0;
  }
  auto it = values.find(UpperAscii(valuePath));
  return it != values.end() && !it->second.empty() ? 1 : 0;
}
