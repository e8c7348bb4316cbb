// Runs the hardware report tool once with one option string (" --smbios",
// " --cpu", ...) and returns what it printed; or starts every run a report
// needs at once and hands their outputs over one by one.
#pragma once
#include <vector>

#include "system/command_runner.h"
#include "system/tool_run_order.h"

// The tool is started directly, its path in quotes: the work folder may hold
// blanks, parentheses, "&" or "%".
Text RunReportTool(const Text& toolPath, const Text& option);

// The runs of one report, each with its own pipe and its own time bound.
struct ReportToolRuns {
  Text toolPath;
  TextList options;
  std::vector<CommandRun> started;  // one per option; null once taken
  int startedCount = 0;             // runs that did start, these and later ones
};

// Starts one run for each option (in ToolRunStartOrder), without waiting.
ReportToolRuns StartReportToolRuns(const Text& toolPath, const TextList& options);
// What the run of `option` printed, once it has ended (or been ended at its
// bound). An option that was not started is run now.
Text TakeToolOutput(ReportToolRuns& runs, const Text& option);
