#include "replay/replay_session.h"

#include "report/report_builder.h"
#include "system/program_values.h"

Text ReplayReport(RecordedMachine& machine) {
  UseRecordedMachine(&machine);
  Text windows = MachineValue("windows_folder", "C:\\Windows\\");
  WorkFolder = windows + "\\Temp\\SysTemInfo\\";
  ToolPath = WorkFolder + "\\Tarnbiosinfo.exe";
  Text report = BuildReportText();
  UseRecordedMachine(nullptr);
  return report;
}
