// The report worker: every probe called once in a fixed order, the answers
// laid out by report_layout.h and written into the report text box.
#pragma once
#include "report/report_layout.h"

// Calls every probe in the report's order and collects their answers. Reads
// ToolPath, RegExePath and BootModeName (set before the worker starts).
ReportFacts GatherReportFacts();

// The worker thread's body: shows the waiting text, gathers the facts, writes
// the finished report into the text box in one write and, for a report of
// more than 29 lines, gives the box its vertical scroll bar.
void BuildReport();
