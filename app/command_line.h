// What the program is asked to do by its arguments, and what a run without
// the window answers: the exit status, the line for the console, the usage
// text and the name of a report saved into a folder.
//
//   Kestrix64.exe                          the window
//   Kestrix64.exe /record FOLDER           the window, and the machine recorded
//   Kestrix64.exe /save PATH [/record FOLDER]   no window: the report to PATH
//   Kestrix64.exe /record FOLDER /quiet    no window: the machine recorded
//   Kestrix64.exe /?                       the usage
#pragma once
#include <string>
#include <vector>

#include "app/record.h"
#include "base/text.h"

enum class RunMode {
  kWindow,        // the main window (with /record: also recorded)
  kQuiet,         // no window and no prompt; ends on its own
  kUsage,         // /? : the usage, nothing else
  kBadArguments,  // the usage, with what was wrong
};

struct CommandLine {
  RunMode mode = RunMode::kWindow;
  bool save = false;
  std::wstring savePath;  // as typed; relative to the current folder
  RecordRequest record;
  Text problem;  // kBadArguments: what was wrong, one short GBK phrase
  std::wstring problemArgument;  // and the argument it is about, if any
};

// The arguments after the program's own name. Switches are "/save",
// "/record", "/quiet" and "/?" (also "-" for "/", any letter case); a
// switch's value is the next argument, which may not be a switch itself.
// An unknown argument, a missing value, a switch given twice or "/quiet"
// with nothing to do is a bad argument.
CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments);

// Exit statuses, as documented in the README.
enum class ExitStatus : int {
  kDone = 0,                // everything asked for was written (or the usage shown)
  kBadArguments = 2,        // the usage was shown instead
  kReportNotWritten = 3,    // /save: the report file could not be written
  kRecordingNotWritten = 4, // /record: the machine folder could not be written
  kReportNotBuilt = 5,      // the report could not be built (no work folder, or the report tool never started)
  kEndedByFault = 6,        // an internal fault ended the program (no box is shown)
};

// The status of a run without the window. A report that could not be built
// is written nowhere; a failed save counts before a failed recording.
ExitStatus QuietRunStatus(bool reportBuilt, const CommandLine& request, bool saved, bool recorded);

// The one line a run without the window leaves on the console (GBK, no
// line end): where the report and the recording went, or why not.
// `savedPath` and `recordFolder` are the full paths; `saveReason` and
// `recordReason` say why a write failed.
struct QuietRunResult {
  bool reportBuilt = true;
  bool toolStarted = true;  // false: built nothing because no run of the report tool started
  bool saved = false;
  Text savedPath;
  Text saveReason;
  bool recorded = false;
  Text recordFolder;
  Text recordReason;
};
Text QuietRunLine(const CommandLine& request, const QuietRunResult& result);

// The usage, CR LF lines; `program` is the program's file name.
Text UsageText(const Text& program, const Text& problem);

// The file a report saved into a folder gets: the computer's name with the
// characters Windows forbids in file names (and control characters)
// replaced by "_", a device name (CON, NUL, COM1 ...) or a name ending in a
// dot or blank kept apart by "_", then ".txt"; number 2 and up are
// "NAME (2).txt" and so on. An empty name is "Kestrix".
std::wstring ReportFileNameForComputer(const std::wstring& computerName, int number);

// A target path split at its last backslash: the folder (the root keeps its
// backslash: "C:\", "\\server\share\") and the file name ("" when the path
// ends in a backslash).
struct PathParts {
  std::wstring folder;
  std::wstring name;
};
PathParts SplitTargetPath(const std::wstring& fullPath);
