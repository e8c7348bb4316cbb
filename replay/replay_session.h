// Builds the report of a recorded machine as the program would on it.
#pragma once
#include "replay/machine.h"

// Sets the program-wide values from the machine (as start-up would), builds
// the report and returns the text box's bytes.
Text ReplayReport(RecordedMachine& machine);
