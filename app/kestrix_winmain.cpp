// Program entry: reads the arguments (app/command_line.h), then opens the
// main window and serves it until the program ends, or runs without it
// (/save, /quiet, or where nobody can see a window) or shows the usage (/?,
// a bad argument). The manifest selects version 6 of the
// common controls, which the system loads for the text boxes on its own.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/quiet_run.h"
#include "app/start_mode.h"
#include "system/system_library.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // No error dialogs: a fault ends the process (and a report tool run, which
  // inherits the mode, ends at once instead of waiting out its bound).
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Before anything can load a DLL by name: the system folder only, never
  // the program's folder (often Downloads) or the current folder.
  RestrictDllSearchToSystemFolder();
  // No runtime box either: a fault ends the process with its own status.
  EndAtOnceOnFatalError();
  // The arguments after the program's own name, as the user typed them.
  std::vector<std::wstring> arguments;
  int count = 0;
  if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(words[i]);
    LocalFree(words);
  }
  // Where nobody can see a window, or the arguments ask for none, none
  // opens: nothing may wait for a click nobody gives (app/start_mode.h).
  StartPlan plan = PlanStart(ParseCommandLine(arguments), WindowsCanBeSeenHere(), AsksForNoWindow(arguments));
  const CommandLine& request = plan.request;
  int exitCode = 0;
  if (plan.action == StartAction::kQuiet) {
    exitCode = RunQuiet(request);
  } else if (plan.action == StartAction::kUsagePrompt || plan.action == StartAction::kUsageOnConsole) {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length < MAX_PATH ? length : 0);
    size_t slash = name.rfind(L'\\');
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    if (name.empty()) name = sizeof(void*) == 8 ? L"Kestrix64.exe" : L"Kestrix.exe";
    exitCode = ShowUsage(request, name, plan.action == StartAction::kUsagePrompt);
  } else {
    exitCode = RunMainWindow(instance, show, request.record);
  }
  // The report worker may still be running a probe: end the process here
  // rather than run the program's clean-up under its feet.
  ExitProcess(static_cast<UINT>(exitCode));
}
