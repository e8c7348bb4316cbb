#include "replay/replay_session.h"

#include "report/report_builder.h"
#include "system/environment.h"
#include "system/folders.h"
#include "system/program_values.h"

namespace {

// The program-wide values as the main window's creation handler leaves them
// before the worker starts: the boot mode, then the paths that the payload
// extraction fixes (no payload is written for a recorded machine).
void SetProgramValues() {
  BootModeName = BootModeNameFor(GetBootFirmwareType(), Is64BitWindows());
  WorkFolder = WindowsFolder() + "\\Temp\\SysTemInfo\\";
  ToolPath = WorkFolder + "\\Tarnbiosinfo.exe";
  RegExePath = QualifyPath(SystemFolder() + "\\reg.exe ");
}

void ClearProgramValues() {
  BootModeName.clear();
  WorkFolder.clear();
  ToolPath.clear();
  RegExePath.clear();
}

}  // namespace

Text ReplayReport(RecordedMachine& machine) {
  machine.reportBoxWrites.clear();
  machine.reportBoxText.clear();
  machine.reportBoxVerticalScrollBar = false;
  machine.commandsRun.clear();
  UseRecordedMachine(&machine);
  SetProgramValues();
  BuildReport();
  Text report = machine.reportBoxText;
  ClearProgramValues();
  UseRecordedMachine(nullptr);
  return report;
}
