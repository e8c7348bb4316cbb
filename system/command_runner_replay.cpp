#include <iconv.h>

#include <utility>

#include "replay/machine.h"
#include "base/numbers.h"
#include "system/command_line.h"
#include "system/command_runner.h"
#include "system/program_values.h"
#include "system/registry.h"

// The version the recorded registry names: CurrentMajorVersionNumber and
// CurrentMinorVersionNumber (Windows 10 and later), else CurrentVersion
// ("6.1").
void RecordOsVersionWord() {
  const Text key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";
  int major = 0, minor = 0;
  if (RegistryValueExists(kHkeyLocalMachine, key + "CurrentMajorVersionNumber")) {
    major = ReadRegistryInt(kHkeyLocalMachine, key + "CurrentMajorVersionNumber");
    minor = ReadRegistryInt(kHkeyLocalMachine, key + "CurrentMinorVersionNumber");
  } else {
    Text version = ReadRegistryText(kHkeyLocalMachine, key + "CurrentVersion");
    major = TruncateToInt(TextToNumber(version));
    size_t dot = version.find('.');
    if (dot != Text::npos) minor = TruncateToInt(TextToNumber(version.substr(dot + 1)));
  }
  OsVersionWord = static_cast<unsigned short>(((major & 0xFF) << 8) | (minor & 0xFF));
}

// Tool runs answer from tool/NAME.txt by their option; bcdedit from
// commands/bcdedit.txt. The tool path may come quoted (as RunReportTool
// forms it) or bare.
Text RunConsoleCommand(const Text& command) {
  RecordedMachine& machine = CurrentMachine();
  machine.commandsRun.push_back(command);
  Text option;
  Text program = ProgramOfCommand(command, option);
  bool toolRun = !ToolPath.empty() && EqualsIgnoreCase(program, ToolPath);
  if (!toolRun && !ToolPath.empty() && command.compare(0, ToolPath.size(), ToolPath) == 0) {
    toolRun = true;
    option = command.substr(ToolPath.size());
  }
  if (toolRun) {
    auto it = machine.toolOutputs.find(ToolOutputName(option));
    return it == machine.toolOutputs.end() ? "" : it->second;
  }
  if (FindText(command, "bcdedit", 1, true) > 0) {
    auto it = machine.commandOutputs.find("bcdedit");
    return it == machine.commandOutputs.end() ? "" : it->second;
  }
  // reg.exe loading or unloading an offline hive: commands/reg-load.txt and
  // commands/reg-unload.txt.
  if (FindText(command, "reg.exe", 1, true) > 0) {
    const char* name = FindText(command, " unload ", 1, true) > 0 ? "reg-unload"
                       : FindText(command, " load ", 1, true) > 0 ? "reg-load" : "";
    auto it = machine.commandOutputs.find(name);
    return it == machine.commandOutputs.end() ? "" : it->second;
  }
  return "";
}

// A run answers at its start; collecting it hands the answer over.
struct StartedRun {
  Text output;
};

void StartedRunRelease::operator()(StartedRun* run) const { delete run; }

CommandRun StartConsoleCommand(const Text& command) {
  return CommandRun(new StartedRun{RunConsoleCommand(command)});
}

CommandRun StartProgram(const Text& programPath, const Text& arguments) {
  Text line = DirectCommandLine(programPath, arguments);
  if (line.empty()) return nullptr;
  return StartConsoleCommand(line);
}

Text CollectRun(CommandRun run) {
  if (!run) return "";
  Text output = std::move(run->output);
  size_t zero = output.find('\0');
  if (zero != Text::npos) output.resize(zero);
  if (output.size() > kCommandOutputLimit) output.resize(kCommandOutputLimit);
  return output;
}

Text CollectRunAmong(CommandRun run, const std::vector<CommandRun>&) { return CollectRun(std::move(run)); }

namespace {

Text Convert(const char* to, const char* from, const Text& input) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  Text output(input.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = &output[0];
  size_t outLeft = output.size();
  size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) return "";
  output.resize(output.size() - outLeft);
  return output;
}

}  // namespace

// The host converts with iconv's GBK, the code page of the recorded machines.
Text AnsiToWide(const Text& text, bool withTerminator) {
  size_t zero = text.find('\0');
  Text ansi = zero == Text::npos ? text : text.substr(0, zero);
  if (ansi.empty()) return "";
  Text wide = Convert("UTF-16LE", "GBK", ansi);
  if (withTerminator && !wide.empty()) wide += Text(2, '\0');
  return wide;
}

Text WideToAnsi(const Text& utf16) {
  size_t units = 0;
  while (units * 2 + 1 < utf16.size() && (utf16[units * 2] != '\0' || utf16[units * 2 + 1] != '\0')) ++units;
  if (units == 0) return "";
  return Convert("GBK", "UTF-16LE", utf16.substr(0, units * 2));
}
