#include "replay/machine.h"
#include "system/command_runner.h"
#include "system/program_values.h"

// Tool runs answer from tool/NAME.txt; bcdedit from commands/bcdedit.txt.
Text RunConsoleCommand(const Text& command) {
  RecordedMachine& machine = CurrentMachine();
  if (!ToolPath.empty() && command.compare(0, ToolPath.size(), ToolPath) == 0) {
    std::string name = ToolOutputName(command.substr(ToolPath.size()));
    auto it = machine.toolOutputs.find(name);
    return it == machine.toolOutputs.end() ? "" : it->second;
  }
  if (FindText(command, "bcdedit", 1, true) > 0) {
    auto it = machine.commandOutputs.find("bcdedit");
    return it == machine.commandOutputs.end() ? "" : it->second;
  }
  return "";
}

// Placeholders until the conversions land.
void RecordOsVersionWord() {}
Text AnsiToWide(const Text&, bool) { return ""; }
Text WideToAnsi(const Text&) { return ""; }
