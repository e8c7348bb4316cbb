// Runs a console command hidden and returns everything it printed.
#pragma once
#include "report/text.h"

// "" when the pipe or the process cannot be created, or nothing was printed.
Text RunConsoleCommand(const Text& command);
