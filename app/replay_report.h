// The report of a recorded machine, as the program would build it there.
#pragma once
#include "replay/machine.h"

// The text box's bytes after the report is built on `machine`.
Text ReplayReport(RecordedMachine& machine);
