#include <windows.h>

#include "system/machine_facts.h"

long long VisibleMemoryMiB() {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return static_cast<long long>(status.ullTotalPhys >> 20);
}

// The host name is the DNS host name (what gethostname answers), asked
// through kernel32 so that no socket library has to be started for it. The
// buffer holds 16 bytes: a longer name makes the call fail, and the report
// then shows its fallback word.
Text HostName() {
  char buffer[16] = {};
  DWORD size = sizeof buffer;
  if (!GetComputerNameExA(ComputerNameDnsHostname, buffer, &size)) return "";
  if (size >= sizeof buffer) return "";
  return Text(buffer, size);
}
