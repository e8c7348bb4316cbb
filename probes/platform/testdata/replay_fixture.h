// Host tests only: a recorded machine and the facts that answer from it.
#pragma once
#include <string>

#include "replay/machine.h"
#include "replay/replay_facts.h"

namespace fixtures {

struct ToolMachine {
  RecordedMachine recorded;
  ReplayFacts facts{recorded};

  // What the tool prints for the option of file NAME (smbios, cpu, ...).
  void Tool(const std::string& name, const Text& output) { recorded.toolOutputs[name] = output; }
  // A HKEY_LOCAL_MACHINE text value, stored as Windows stores it.
  void RegistryText(const Text& path, const Text& value) {
    recorded.registry[UpperAscii(path)] = value + Text(1, '\0');
  }
  void RegistryBytes(const Text& path, const Text& bytes) {
    recorded.registry[UpperAscii(path)] = bytes;
  }
  void System(const std::string& key, const Text& value) { recorded.system[key] = value; }
};

}  // namespace fixtures
