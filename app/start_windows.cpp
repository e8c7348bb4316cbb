#include <windows.h>

#include <csignal>
#include <exception>

#include "app/start_mode.h"
#include "system/command_runner.h"

namespace {

[[noreturn]] void EndByFault() {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(ExitStatus::kEndedByFault));
  // TerminateProcess does not return for the calling process.
  for (;;) Sleep(INFINITE);
}

void OnAbortSignal(int) { EndByFault(); }

}  // namespace

bool WindowsCanBeSeenHere() {
  // A window station without WSF_VISIBLE (a service's) shows nothing; since
  // Windows Vista session 0 holds services and tasks only.
  bool visible = true;
  if (HWINSTA station = GetProcessWindowStation()) {
    USEROBJECTFLAGS flags = {};
    DWORD needed = 0;
    if (GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, &needed))
      visible = (flags.dwFlags & WSF_VISIBLE) != 0;
  }
  DWORD session = 1;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) session = 1;
  // The version from the process environment block, not what a
  // compatibility shim would make GetVersionEx say.
  return WindowsCanBeSeen(visible, session, RunningOsVersionWord() >> 8);
}

void EndAtOnceOnFatalError() {
  std::set_terminate(EndByFault);
  std::signal(SIGABRT, OnAbortSignal);
}
