// A recorded machine: what kestrix-replay answers the program's questions to
// Windows with. See the README for the folder layout and machine.ini.
#pragma once
#include <map>
#include <string>

#include "probes/devices/table_files.h"
#include "base/text.h"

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
  // Files the program wrote while the report was built (name tables), by
  // upper-cased path, so that later reads of them see the written bytes.
  std::map<Text, Text> writtenFiles;
  // Their keys, indexed on the first INI read of each.
  std::map<Text, IniKeyIndex> writtenFileIndexes;
  // Every console command the program ran on this machine, in order.
  TextList commandsRun;

  // The report text box while a report is built on this machine: every text
  // written into it in order, its current text, and whether the report asked
  // for its vertical scroll bar.
  TextList reportBoxWrites;
  Text reportBoxText;
  bool reportBoxVerticalScrollBar = false;
};

// Parses machine.ini text into `machine`. On a line it cannot read, returns
// false and sets `error` to "LINE: reason".
bool ParseMachineIni(const Text& ini, RecordedMachine& machine, Text& error);

// Reads a recorded machine folder. On failure returns false and sets `error`
// to a one-line message naming the file (and line).
bool LoadRecordedMachine(const std::string& folder, RecordedMachine& machine, Text& error);

// The machine that the replay side of every seam answers from. Tests and
// kestrix-replay set it before building a report.
void UseRecordedMachine(RecordedMachine* machine);
RecordedMachine& CurrentMachine();

// A [system] value, or `fallback` when the line is absent.
Text MachineValue(const std::string& key, const Text& fallback = "");
bool HasMachineValue(const std::string& key);

// Tool option string (" --smbios", " --pci=03", ...) to its file NAME, or "".
std::string ToolOutputName(const Text& option);
