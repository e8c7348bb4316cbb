/*
 * Builds a recorded machine's report text from its replayed facts.
 */
#include "app/replay_report.h"

#include "replay/replay_facts.h"
#include "report/report_builder.h"

Text ReplayReport(RecordedMachine& machine) {
  ReplayFacts facts(machine);
  return BuildReportText(facts);
}
