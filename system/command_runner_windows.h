// The Windows command runner's inner steps, for the Windows tests.
#pragma once
#include <string>

#include "base/text.h"
#include "system/command_runner.h"

// RunConsoleCommand with its own time limit.
Text RunConsoleCommandWithin(const Text& command, unsigned long timeLimitMs);

// The console a child gets. A program whose output goes only to the pipe
// needs none: without one the system starts no console host process for
// it (one more process start per run). The interpreter gets a hidden one,
// which the programs it starts share, so that none of them opens a console
// window of its own.
enum class ChildConsole { kNone, kHidden };

// Starts `application` hidden with `commandLine` (the runner pads it): its
// standard output and error on one pipe of its own, its input NUL, no other
// handle inherited. The run is ended with every process it started once
// `timeLimitMs` has passed from now.
CommandRun StartHiddenProcess(const std::wstring& application, const std::wstring& commandLine,
                              unsigned long timeLimitMs, ChildConsole console);
// StartProgram and StartConsoleCommand with their own time limit.
CommandRun StartProgramWithin(const Text& programPath, const Text& arguments, unsigned long timeLimitMs);
CommandRun StartConsoleCommandWithin(const Text& command, unsigned long timeLimitMs);

// The interpreter for this system: the Windows folder followed by
// InterpreterSuffix.
std::wstring InterpreterPath();
