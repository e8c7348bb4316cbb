#include "replay/machine.h"
#include "report/report_box.h"

// The text box of a recorded machine lives in its session.
void SetReportBoxText(const Text& text) {
  RecordedMachine& machine = CurrentMachine();
  machine.reportBoxWrites.push_back(text);
  machine.reportBoxText = text;
}

Text ReportBoxText() { return CurrentMachine().reportBoxText; }

void ShowReportBoxVerticalScrollBar() { CurrentMachine().reportBoxVerticalScrollBar = true; }
