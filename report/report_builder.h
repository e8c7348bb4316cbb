// The report: every probe called once in a fixed order on one machine's
// facts, the answers laid out by report_layout.h.
#pragma once
#include "report/report_layout.h"
#include "system/machine_facts.h"

// Calls every probe in the report's order and collects their answers.
ReportFacts GatherReportFacts(MachineFacts& machine);

// The finished report text, as the text box shows it.
Text BuildReportText(MachineFacts& machine);
