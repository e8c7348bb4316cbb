// Program entry: reads a /record request, opens the main window and
// serves it until the program ends. The manifest selects version 6 of the
// common controls, which the system loads for the text boxes on its own.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/record.h"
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
  int exitCode = RunMainWindow(instance, show, FindRecordRequest(arguments));
  // The report worker may still be running a probe: end the process here
  // rather than run the program's clean-up under its feet.
  ExitProcess(static_cast<UINT>(exitCode));
}
