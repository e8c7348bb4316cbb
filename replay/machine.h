// A recorded machine: the facts a report read on one machine, as kept in a
// machine folder (see docs/replay.md for the folder layout and machine.ini).
#pragma once
#include <map>
#include <string>

#include "base/text.h"

// The machine folder format this program writes and reads: machine.ini's
// [system] format= line (a missing line means 1). A folder of a newer format
// is refused rather than misread.
constexpr int kMachineFormat = 1;

struct RecordedMachine {
  // [system] keys as written (windows_folder, bits, host_name, ...).
  std::map<std::string, Text> system;
  // [registry]: upper-cased "KEY\PATH\VALUE" to the value's raw bytes.
  std::map<Text, Text> registry;
  bool hasMarker = false;
  Text markerName;
  // tool/NAME.txt and commands/NAME.txt, by NAME.
  std::map<std::string, Text> toolOutputs;
  std::map<std::string, Text> commandOutputs;
};

// Parses machine.ini text into `machine`. On a line it cannot read, returns
// false and sets `error` to "LINE: reason".
bool ParseMachineIni(const Text& ini, RecordedMachine& machine, Text& error);

// Reads a recorded machine folder. On failure returns false and sets `error`
// to a one-line message naming the file (and line).
bool LoadRecordedMachine(const std::string& folder, RecordedMachine& machine, Text& error);

// A [system] value, or `fallback` when the line is absent.
Text MachineValue(const RecordedMachine& machine, const std::string& key, const Text& fallback = "");

// Tool option string (" --smbios", " --pci=03", ...) to its file NAME, or "".
std::string ToolOutputName(const Text& option);
