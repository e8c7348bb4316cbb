// Runs programs and console commands hidden and returns everything they
// printed (Windows side; the pure command-line rules are in command_line.h).
#pragma once
#include <memory>
#include <vector>

#include "base/text.h"
#include "system/machine_facts.h"

// The running system's version: major in the high byte, minor in the low
// byte (Windows side).
unsigned short RunningOsVersionWord();

// "" when the pipe or the process cannot be created, or nothing was printed.
// A command still running after kCommandTimeLimitMs is ended together with
// every process it started; what it printed until then is returned.
Text RunConsoleCommand(const Text& command);

// A command started and not yet collected. Several may run at once, each
// with its own pipe and its own time bound, counted from its start. A run
// given up uncollected is ended together with every process it started.
struct StartedRun;
struct StartedRunRelease {
  void operator()(StartedRun* run) const;
};
using CommandRun = std::unique_ptr<StartedRun, StartedRunRelease>;

// Starts the program at `programPath` (a full path) directly, without the
// command interpreter, on the command line `"programPath"` + `arguments`
// (which begin with a blank). Null when the path cannot be put in quotes
// (it is empty or holds a double quote or a control character) or the
// program cannot start.
CommandRun StartProgram(const Text& programPath, const Text& arguments);
// Starts a console command through the command interpreter, for commands
// that need it. Null when it cannot start.
CommandRun StartConsoleCommand(const Text& command);
// Waits until the run has ended or its bound has passed, and returns what it
// printed up to the first zero byte ("" for a null run). At most
// kCommandOutputLimit bytes are kept; the rest is read and thrown away.
Text CollectRun(CommandRun run);
// CollectRun for one of several runs started together: while it waits, it
// also empties the pipes of `others` (null entries are skipped), so that
// none of them stalls on a full pipe before its turn comes.
Text CollectRunAmong(CommandRun run, const std::vector<CommandRun>& others);

// StartProgram and CollectRun in one, for a run nothing else waits on.
Text RunProgram(const Text& programPath, const Text& arguments);
// A command text that is one quoted program path (as ProgramCommand forms
// it) and its arguments, run directly like RunProgram.
Text RunProgramCommand(const Text& command);

// The program is closing: every run still going is ended at once (what it
// printed so far is what its collector gets) and no run starts any more.
void StopCommandRuns();
// Runs may start again (for tests).
void ResumeCommandRuns();

// No healthy run comes near this: the report tool's slowest option takes a
// few seconds, bcdedit and reg.exe well under one.
const unsigned long kCommandTimeLimitMs = 60000;
