#include "system/report_tool.h"

#include "system/command_line.h"
#include "system/command_runner.h"

// The tool path is quoted for the command interpreter: the work folder may
// hold blanks, parentheses or "&". A path that cannot be quoted safely is not
// run at all; the report then shows its fallback words.
Text RunReportTool(const Text& toolPath, const Text& option) {
  Text command = ProgramCommand(toolPath, option);
  return command.empty() ? "" : RunConsoleCommand(command);
}
