// How a start goes where nobody may be there to answer: whether a window can
// be seen at all, what a start shows then, and the name a report saved into
// a folder gets in WinPE.
//
// A scheduled task, a service or a deployment tool (Intune, SCCM, PDQ)
// starts the program as SYSTEM in session 0, on a window station nobody
// sees: a window there waits for a click that never comes. So where no
// window can be seen, or the arguments ask for none (/save, /quiet, also
// misspelt), nothing is shown: the usage goes to a console if there is one,
// else nowhere. Where someone can see it, the usage prompt of a bad argument
// closes itself after kUsagePromptSeconds, so that no start waits for ever.
#pragma once
#include <string>
#include <vector>

#include "app/command_line.h"
#include "base/text.h"

// Whether a window of this process can be seen: its window station has a
// display surface (WSF_VISIBLE) and, from Windows Vista on (major version
// 6), it is not in session 0, which no user sees any more.
bool WindowsCanBeSeen(bool stationVisible, unsigned long sessionId, unsigned osMajorVersion);

// Whether the arguments ask for no window: any of them names /save or /quiet
// (with "/", "-" or "--", any letter case, also with a value glued on by ":"
// or "=", as "/save:C:\r"), even when the command line is bad otherwise.
bool AsksForNoWindow(const std::vector<std::wstring>& arguments);

enum class StartAction {
  kWindow,          // the main window
  kQuiet,           // RunQuiet: no window, ends on its own
  kUsagePrompt,     // the usage on a console, else in a prompt that closes itself
  kUsageOnConsole,  // the usage on a console, else nowhere; never a window
};

struct StartPlan {
  StartAction action = StartAction::kWindow;
  CommandLine request;  // as parsed, or as it is to be run
};

// What a start does. Where no window can be seen, /record FOLDER alone runs
// as with /quiet, and a start with nothing to do without a window (no
// arguments) is a bad argument: the usage on a console, status 2.
StartPlan PlanStart(const CommandLine& request, bool windowsCanBeSeen, bool asksForNoWindow);

// The usage prompt closes itself after this many seconds.
constexpr int kUsagePromptSeconds = 60;

// The name (GBK, without ".txt"; ReportFileNameForComputer makes it a file
// name) of a report saved into a folder, when it is not the computer name.
// In WinPE the computer name is a random MININT-xxxx that identifies
// nothing: there the system's serial number names the report, followed by
// the model when there is one, unless the serial is a firmware template.
// "" elsewhere and without a usable serial: the computer name then.
Text ReportNameFromSerial(bool preinstallationEnvironment, const Text& systemSerial, const Text& computerModel);

// Whether a serial number is a firmware template or no serial at all
// ("System Serial Number", "To Be Filled By O.E.M.", "Default string",
// all zeros, "123456789", one character repeated ...), as real firmware
// writes them.
bool IsTemplateSerial(const Text& serial);

// Windows side. Whether a window of this process can be seen here (its
// window station and session, as WindowsCanBeSeen decides).
bool WindowsCanBeSeenHere();

// From here on, a C++ terminate (an exception nobody caught) or an abort
// ends the process at once with ExitStatus::kEndedByFault, without the
// runtime's "Runtime Error!" box that would wait for a click nobody gives.
void EndAtOnceOnFatalError();
