// Host tests only: a recorded machine that answers the report tool's runs,
// the registry and the [system] values while it lives.
#pragma once
#include <string>

#include "replay/machine.h"
#include "system/program_values.h"

namespace fixtures {

struct ToolMachine {
  RecordedMachine recorded;
  Text savedToolPath;
  const Text toolPath = "C:\\Windows\\Kestrix\\Tarnbiosinfo.exe";

  ToolMachine() {
    savedToolPath = ToolPath;
    ToolPath = toolPath;
    UseRecordedMachine(&recorded);
  }
  ~ToolMachine() {
    UseRecordedMachine(nullptr);
    ToolPath = savedToolPath;
  }
  ToolMachine(const ToolMachine&) = delete;
  ToolMachine& operator=(const ToolMachine&) = delete;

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
