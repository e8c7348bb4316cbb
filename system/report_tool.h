// Runs the hardware report tool once with one option string (" --smbios",
// " --cpu", ...) and returns what it printed.
#pragma once
#include "report/text.h"

Text RunReportTool(const Text& toolPath, const Text& option);
