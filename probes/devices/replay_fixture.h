// A recorded machine in use for one device probe test, with the report
// tool's path set as start-up would set it; both are put back afterwards.
#pragma once
#include "replay/machine.h"
#include "system/program_values.h"

const char kReplayToolPath[] = "C:\\Windows\\Temp\\SysTemInfo\\\\Tarnbiosinfo.exe";

struct MachineInUse {
  RecordedMachine machine;
  Text savedToolPath = ToolPath;
  MachineInUse() {
    UseRecordedMachine(&machine);
    ToolPath = kReplayToolPath;
  }
  ~MachineInUse() {
    ToolPath = savedToolPath;
    UseRecordedMachine(nullptr);
  }
};
