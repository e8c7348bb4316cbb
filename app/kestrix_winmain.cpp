// Program entry: reads the arguments (app/command_line.h), then opens the
// main window and serves it until the program ends, or runs without it
// (/save, /quiet) or shows the usage (/?, a bad argument). The manifest selects version 6 of the
// common controls, which the system loads for the text boxes on its own.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/quiet_run.h"
#include "system/system_library.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // No error dialogs: a fault ends the process (and a report tool run, which
  // inherits the mode, ends at once instead of waiting out its bound).
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Before anything can load a DLL by name: the system folder only, never
  // the program's folder (often Downloads) or the current folder.
  RestrictDllSearchToSystemFolder();
  // The arguments after the program's own name, as the user typed them.
  std::vector<std::wstring> arguments;
  int count = 0;
  if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(words[i]);
    LocalFree(words);
  }
  CommandLine request = ParseCommandLine(arguments);
  int exitCode = 0;
  if (request.mode == RunMode::kQuiet) {
    exitCode = RunQuiet(request);
  } else if (request.mode == RunMode::kUsage || request.mode == RunMode::kBadArguments) {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length < MAX_PATH ? length : 0);
    size_t slash = name.rfind(L'\\');
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    if (name.empty()) name = sizeof(void*) == 8 ? L"Kestrix64.exe" : L"Kestrix.exe";
    exitCode = ShowUsage(request, name);
  } else {
    exitCode = RunMainWindow(instance, show, request.record);
  }
  // The report worker may still be running a probe: end the process here
  // rather than run the program's clean-up under its feet.
  ExitProcess(static_cast<UINT>(exitCode));
}
