#include "replay/recording_facts.h"

#include "replay/replay_facts.h"

namespace {

// A [system] value is one line of machine.ini: it ends at a line break.
Text OneLine(const Text& value) { return value.substr(0, value.find_first_of("\r\n")); }

Text FirstLetterUpper(const Text& text) { return UpperAscii(text.substr(0, 1)); }

}  // namespace

Text RecordedToolOutput(const Text& option, const Text& output) {
  if (option != " --sys") return output;
  Text kept;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    end = end == Text::npos ? output.size() : end + 1;
    const Text line = output.substr(at, end - at);
    const size_t key = line.find_first_not_of(' ');
    if (key == Text::npos || line.compare(key, 9, "Username:") != 0) kept += line;
    at = end;
  }
  return kept;
}

RecordingFacts::RecordingFacts(MachineFacts& inner) : inner_(inner) {}

void RecordingFacts::KeepSystemValue(const std::string& key, const Text& value) {
  auto& system = recording_.machine.system;
  if (!system.count(key)) recording_.systemOrder.push_back(key);
  system[key] = OneLine(value);
}

Text RecordingFacts::WindowsFolder() {
  Text folder = inner_.WindowsFolder();
  if (!folder.empty()) KeepSystemValue("windows_folder", folder);
  return folder;
}

Text RecordingFacts::SystemFolder() {
  Text folder = inner_.SystemFolder();
  if (!folder.empty()) KeepSystemValue("system_folder", folder);
  return folder;
}

bool RecordingFacts::Is64BitWindows() {
  bool is64 = inner_.Is64BitWindows();
  KeepSystemValue("bits", is64 ? "64" : "32");
  return is64;
}

// A system without GetFirmwareType is recorded without the line.
bool RecordingFacts::FirmwareType(int& type) {
  if (!inner_.FirmwareType(type)) return false;
  KeepSystemValue("firmware_type", IntegerToText(type));
  return true;
}

// A failed query is recorded without the line.
Text RecordingFacts::HostName() {
  Text name = inner_.HostName();
  if (!name.empty()) KeepSystemValue("host_name", name);
  return name;
}

long long RecordingFacts::MemoryMiB() {
  long long mib = inner_.MemoryMiB();
  KeepSystemValue("memory_mib", IntegerToText(mib < 0 ? 0 : mib));
  return mib;
}

Text RecordingFacts::ProcessorBrandBytes() {
  Text brand = inner_.ProcessorBrandBytes();
  KeepSystemValue("cpu_brand", brand);
  return brand;
}

bool RecordingFacts::HypervisorAnswers() {
  bool answers = inner_.HypervisorAnswers();
  KeepSystemValue("hypervisor", answers ? "1" : "0");
  return answers;
}

// An unknown machine is recorded without the line.
NativeMachine RecordingFacts::NativeMachineType() {
  NativeMachine machine = inner_.NativeMachineType();
  if (machine != NativeMachine::kUnknown) KeepSystemValue("native_machine", NativeMachineName(machine));
  return machine;
}

void RecordingFacts::StartToolRuns(const TextList& options) { inner_.StartToolRuns(options); }

// A run that printed nothing is recorded without a file.
Text RecordingFacts::ToolOutput(const Text& option) {
  Text output = inner_.ToolOutput(option);
  const std::string name = ToolOutputName(option);
  if (!name.empty() && !output.empty()) recording_.machine.toolOutputs[name] = RecordedToolOutput(option, output);
  return output;
}

Text RecordingFacts::CommandOutput(ConsoleCommand command, const Text& drive) {
  Text output = inner_.CommandOutput(command, drive);
  if (!output.empty()) recording_.machine.commandOutputs[CommandFileName(command)] = output;
  return output;
}

// A value is recorded when it was read; an absent one is simply not written.
RegistryValue RecordingFacts::ReadRegistry(const Text& valuePath) {
  RegistryValue value = inner_.ReadRegistry(valuePath);
  if (!value.valueRead) return value;
  const Text key = UpperAscii(valuePath);
  if (!recording_.machine.registry.count(key)) recording_.registry.push_back({valuePath, value});
  recording_.machine.registry[key] = value.bytes;
  return value;
}

bool RecordingFacts::IsSystemDrive(const Text& drive) {
  const Text folder = inner_.WindowsFolder();
  return !drive.empty() && !folder.empty() && FirstLetterUpper(drive) == FirstLetterUpper(folder);
}

void RecordingFacts::KeepOfflineDrive(const Text& drive) { KeepSystemValue("offline_drive", FirstLetterUpper(drive)); }

bool RecordingFacts::HasSoftwareHive(const Text& drive) {
  bool has = inner_.HasSoftwareHive(drive);
  if (has && !IsSystemDrive(drive)) KeepOfflineDrive(drive);
  return has;
}

Text RecordingFacts::NtdllVersion(const Text& drive) {
  Text version = inner_.NtdllVersion(drive);
  if (!version.empty()) KeepSystemValue(IsSystemDrive(drive) ? "ntdll_version" : "offline_ntdll_version", version);
  return version;
}

bool RecordingFacts::NtdllIs64Bit(const Text& drive) {
  bool is64 = inner_.NtdllIs64Bit(drive);
  if (!IsSystemDrive(drive)) KeepSystemValue("offline_bits", is64 ? "64" : "32");
  return is64;
}

bool RecordingFacts::MarkerName(const Text& drive, Text& name) {
  if (!inner_.MarkerName(drive, name)) return false;
  recording_.machine.hasMarker = true;
  recording_.machine.markerName = OneLine(name);
  return true;
}

// The name tables are the program's own: nothing of the machine to keep.
void RecordingFacts::WriteNameTable(NameTable table) { inner_.WriteNameTable(table); }

Text RecordingFacts::NameTableValue(NameTable table, const Text& section, const Text& key) {
  return inner_.NameTableValue(table, section, key);
}
