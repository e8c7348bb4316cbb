// Program entry: opens the main window and
// serves it until the program ends. The manifest selects version 6 of the
// common controls, which the system loads for the text boxes on its own.
#include <windows.h>

#include "app/main_window.h"
#include "system/system_library.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Before anything can load a DLL by name: the system folder only, never
  // the program's folder (often Downloads) or the current folder.
  RestrictDllSearchToSystemFolder();
  int exitCode = RunMainWindow(instance, show);
  // The report worker may still be running a probe: end the process here
  // rather than run the program's clean-up under its feet.
  ExitProcess(static_cast<UINT>(exitCode));
}
