#include "system/report_tool.h"

#include "system/command_runner.h"

Text RunReportTool(const Text& toolPath, const Text& option) {
  return RunConsoleCommand(toolPath + option);
}
