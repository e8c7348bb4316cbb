// The runs without the main window: /save PATH, /record FOLDER /quiet, the
// usage. Each ends on its own with the status of ExitStatus.
#pragma once
#include <windows.h>

#include <string>

#include "app/command_line.h"

// Builds the report as the window would, writes it to `request.savePath`
// and/or records the machine, leaves one line on the parent's console and
// returns the exit status. Shows nothing.
int RunQuiet(const CommandLine& request);

// /? or a bad argument: the usage on the parent's console; without one, in
// the prompt window (which closes itself after kUsagePromptSeconds) when
// `promptAllowed`, else nowhere.
int ShowUsage(const CommandLine& request, const std::wstring& programName, bool promptAllowed);

// Writes the GBK `text` and a line end where the one who started this
// program reads it: its standard output when that was redirected to a file,
// pipe or device (in the output code page of the parent's console there,
// the OEM code page without one; ">nul" swallows it), else the console of
// the parent process (wide output, readable whatever the console's code
// page). False when there is neither.
bool WriteToParentConsole(const Text& text);

// Windows side. Saves the report's bytes to PATH as the save's user: into a
// folder (see ChooseSaveTarget; made with the user's rights when missing)
// as ReportFileNameForComputer (numbered rather than overwriting, up to
// kMaxReportNumber), else as the file itself (replaced only when it is a
// plain file with one name). Every folder on the way is opened as itself,
// never through a link. `written` is the full path it went to (or was
// meant to go to).
const int kMaxReportNumber = 9999;
SaveOutcome SaveReportToPath(const std::wstring& path, const std::wstring& computerName, const Text& bytes,
                             std::wstring& written, int maxNumber = kMaxReportNumber);
