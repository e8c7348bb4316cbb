#include "replay/replay_facts.h"

#include <string_view>

#include "base/numbers.h"
#include "data/embedded.h"

namespace {

// What a run hands over: up to the first zero byte, at most the limit.
Text HandedOver(const Text& output) {
  Text kept = output.substr(0, output.find('\0'));
  if (kept.size() > kCommandOutputLimit) kept.resize(kCommandOutputLimit);
  return kept;
}

Text WithTrailingBackslash(const Text& folder) {
  if (folder.empty() || folder.back() == '\\') return folder;
  return folder + "\\";
}

Text FirstLetterUpper(const Text& text) { return UpperAscii(MiddleText(TrimBlanks(text), 1, 1)); }

std::string_view CarriedTable(NameTable table) {
  if (table == NameTable::kDisplay)
    return std::string_view(reinterpret_cast<const char*>(kx_graphics_load), kx_graphics_load_size);
  return std::string_view(reinterpret_cast<const char*>(kx_network_load), kx_network_load_size);
}

}  // namespace

const char* CommandFileName(ConsoleCommand command) {
  switch (command) {
    case ConsoleCommand::kBcdedit: return "bcdedit";
    case ConsoleCommand::kLoadOfflineHive: return "reg-load";
    case ConsoleCommand::kUnloadOfflineHive: return "reg-unload";
  }
  return "";
}

ReplayFacts::ReplayFacts(RecordedMachine& machine) : machine_(machine) {}

Text ReplayFacts::WindowsFolder() { return WithTrailingBackslash(MachineValue(machine_, "windows_folder")); }

Text ReplayFacts::SystemFolder() { return WithTrailingBackslash(MachineValue(machine_, "system_folder")); }

bool ReplayFacts::Is64BitWindows() { return MachineValue(machine_, "bits") == "64"; }

bool ReplayFacts::FirmwareType(int& type) {
  if (!machine_.system.count("firmware_type")) return false;
  type = TruncateToInt(TextToNumber(MachineValue(machine_, "firmware_type")));
  return true;
}

// A recorded name that would not fit the 16-byte buffer counts as not
// available, as on Windows.
Text ReplayFacts::HostName() {
  Text name = MachineValue(machine_, "host_name");
  return name.size() > 15 ? Text() : name;
}

long long ReplayFacts::MemoryMiB() { return TruncateToInteger(TextToNumber(MachineValue(machine_, "memory_mib", "0"))); }

Text ReplayFacts::ProcessorBrandBytes() {
  Text brand = MachineValue(machine_, "cpu_brand");
  brand = brand.substr(0, brand.find('\0'));
  return brand.size() > 48 ? brand.substr(0, 48) : brand;
}

bool ReplayFacts::HypervisorAnswers() { return MachineValue(machine_, "hypervisor") == "1"; }

// Folders recorded before the key existed have no line: not known.
NativeMachine ReplayFacts::NativeMachineType() {
  return NativeMachineFromName(TrimBlanks(MachineValue(machine_, "native_machine")));
}

void ReplayFacts::StartToolRuns(const TextList& options) {
  toolRunsStarted_.insert(toolRunsStarted_.end(), options.begin(), options.end());
}

Text ReplayFacts::ToolOutput(const Text& option) {
  toolOutputsTaken_.push_back(option);
  auto it = machine_.toolOutputs.find(ToolOutputName(option));
  if (it == machine_.toolOutputs.end()) return "";
  return HandedOver(it->second);
}

Text ReplayFacts::CommandOutput(ConsoleCommand command, const Text&) {
  const Text name = CommandFileName(command);
  commandsRun_.push_back(name);
  auto it = machine_.commandOutputs.find(name);
  return it == machine_.commandOutputs.end() ? "" : HandedOver(it->second);
}

// A key "opens" when a recorded value lies in it or below it.
RegistryValue ReplayFacts::ReadRegistry(const Text& valuePath) {
  RegistryValue value;
  const Text upper = UpperAscii(valuePath);
  auto it = machine_.registry.find(upper);
  if (it != machine_.registry.end()) {
    value.keyOpened = value.valueRead = true;
    value.bytes = it->second;
    return value;
  }
  Text key = UpperAscii(SplitRegistryPath(valuePath).keyPath);
  if (key.empty() || key.back() != '\\') key += "\\";
  auto below = machine_.registry.lower_bound(key);
  value.keyOpened = below != machine_.registry.end() && below->first.compare(0, key.size(), key) == 0;
  return value;
}

ReplayFacts::Drive ReplayFacts::DriveOf(const Text& drive) const {
  const Text letter = FirstLetterUpper(drive);
  if (letter.empty()) return Drive::kNone;
  if (letter == FirstLetterUpper(MachineValue(machine_, "windows_folder", "C:\\Windows\\"))) return Drive::kSystem;
  const Text offline = FirstLetterUpper(MachineValue(machine_, "offline_drive"));
  return !offline.empty() && letter == offline ? Drive::kOffline : Drive::kNone;
}

bool ReplayFacts::HasSoftwareHive(const Text& drive) { return DriveOf(drive) != Drive::kNone; }

Text ReplayFacts::NtdllVersion(const Text& drive) {
  switch (DriveOf(drive)) {
    case Drive::kSystem: return MachineValue(machine_, "ntdll_version");
    case Drive::kOffline: return MachineValue(machine_, "offline_ntdll_version");
    case Drive::kNone: break;
  }
  return "";
}

bool ReplayFacts::NtdllIs64Bit(const Text& drive) {
  switch (DriveOf(drive)) {
    case Drive::kSystem: return TrimBlanks(MachineValue(machine_, "bits")) == "64";
    case Drive::kOffline: return TrimBlanks(MachineValue(machine_, "offline_bits")) == "64";
    case Drive::kNone: break;
  }
  return false;
}

bool ReplayFacts::MarkerName(const Text& drive, Text& name) {
  if (!machine_.hasMarker || DriveOf(drive) == Drive::kNone) return false;
  name = machine_.markerName;
  return true;
}

void ReplayFacts::WriteNameTable(NameTable table) { tablesWritten_.push_back(table); }

void ReplayFacts::UseNameTableBytes(NameTable table, const Text& bytes) {
  TableIndex& entry = tables_[table];
  entry = TableIndex();
  entry.ownBytes = bytes;
  entry.hasOwnBytes = true;
}

// The carried table as written next to the tool, indexed once.
Text ReplayFacts::NameTableValue(NameTable table, const Text& section, const Text& key) {
  if (key.empty()) return "";  // an empty key finds nothing, as in the system's reader
  TableIndex& entry = tables_[table];
  std::string_view bytes = entry.hasOwnBytes ? std::string_view(entry.ownBytes) : CarriedTable(table);
  if (!entry.built) {
    entry.index = IndexIniKeys(bytes);
    entry.built = true;
  }
  return IndexedIniValue(bytes, entry.index, section, key);
}
