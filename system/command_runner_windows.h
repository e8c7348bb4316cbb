// The Windows command runner's inner steps, for the Windows tests.
#pragma once
#include <string>

#include "report/text.h"

// RunConsoleCommand with its own time limit.
Text RunConsoleCommandWithin(const Text& command, unsigned long timeLimitMs);

// Starts `application` hidden with `commandLine` (the runner pads it), its
// standard output and error on one pipe, collects what it prints until it
// has ended or `timeLimitMs` has passed (then it and every process it
// started are ended), and returns the bytes up to the first zero byte.
Text RunHiddenProcess(const std::wstring& application, const std::wstring& commandLine, unsigned long timeLimitMs);

// The interpreter for this system: the Windows folder followed by
// InterpreterSuffix.
std::wstring InterpreterPath();
