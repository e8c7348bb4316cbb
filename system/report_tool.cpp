#include "system/report_tool.h"

#include <utility>

Text RunReportTool(const Text& toolPath, const Text& option) { return RunProgram(toolPath, option); }

ReportToolRuns StartReportToolRuns(const Text& toolPath, const TextList& options) {
  ReportToolRuns runs;
  runs.toolPath = toolPath;
  runs.options = options;
  runs.started.resize(options.size());
  for (size_t i : ToolRunStartOrder(options)) {
    runs.started[i] = StartProgram(toolPath, options[i]);
    if (runs.started[i]) ++runs.startedCount;
  }
  return runs;
}

Text TakeToolOutput(ReportToolRuns& runs, const Text& option) {
  for (size_t i = 0; i < runs.options.size(); ++i) {
    if (runs.options[i] != option) continue;
    runs.options[i].clear();  // taken
    return CollectRunAmong(std::move(runs.started[i]), runs.started);
  }
  CommandRun run = StartProgram(runs.toolPath, option);
  if (run) ++runs.startedCount;
  return CollectRun(std::move(run));
}
