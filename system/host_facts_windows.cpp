#include <windows.h>

#include "system/host_facts.h"
#include "base/code_page.h"

long long VisibleMemoryMiB() {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return static_cast<long long>(status.ullTotalPhys >> 20);
}

// The host name is the DNS host name (what gethostname answers), asked
// through kernel32 so that no socket library has to be started for it. The
// name is read in UTF-16 and taken in GBK when it fits 16 bytes with its
// terminating zero; a longer name gives "", and the report then shows its
// fallback word.
Text HostName() {
  wchar_t buffer[256] = {};
  DWORD size = 256;
  if (!GetComputerNameExW(ComputerNameDnsHostname, buffer, &size) || size >= 256) return "";
  Text name = TextFromWide(buffer, size);
  if (name.size() >= 16) return "";
  return name;
}
