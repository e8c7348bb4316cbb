// Times Kestrix under Wine (or Windows): the floor of starting a console
// program, each report tool option, and the time from starting Kestrix64.exe
// until its text box holds the finished report, with the program's peak
// memory. Prints medians of RUNS runs.
//
//   kx_bench_wine.exe PROGRAM_DIR [RUNS]
// PROGRAM_DIR holds Kestrix64.exe and kx_hello.exe; the tool options are run
// from the work folder that Kestrix fills.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs a console program hidden with its output thrown away; milliseconds
// until it has ended, or -1 when it cannot start.
double TimeConsoleRun(const std::string& commandLine) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process = {};
  std::string line = commandLine;
  double start = Now();
  BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                nullptr, &startup, &process);
  double elapsed = -1;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    elapsed = Now() - start;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  return elapsed;
}

struct ReportRun {
  double toReport = -1;
  double peakMiB = 0;
};

struct WindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  if (owner == search->processId && std::string(title) == "Kestrix") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Starts the program and waits until its text box holds more than the
// waiting text; then asks it to close.
ReportRun TimeToReport(const std::string& program, int timeoutMs) {
  ReportRun run;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string line = "\"" + program + "\"";
  double start = Now();
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return run;
  const std::string waiting = "正在获取硬件信息,请稍候...";
  HWND main = nullptr;
  while (Now() - start < timeoutMs) {
    if (WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0) break;
    if (!main) {
      WindowSearch search = {process.dwProcessId, nullptr};
      EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
      main = search.found;
      if (!main) continue;
    }
    HWND edit = FindWindowExA(main, nullptr, "Edit", nullptr);
    if (!edit) {
      // The text box may sit inside a child window.
      HWND child = nullptr;
      while (!edit && (child = FindWindowExA(main, child, nullptr, nullptr)) != nullptr)
        edit = FindWindowExA(child, nullptr, "Edit", nullptr);
    }
    if (!edit) continue;
    // GetWindowText does not ask another process's control for its text:
    // send the messages instead.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length) || length == 0)
      continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(edit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                        1000, &copied);
    text.resize(static_cast<size_t>(copied));
    if (text != waiting) {
      run.toReport = Now() - start;
      break;
    }
  }
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
    run.peakMiB = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
  if (main) PostMessageA(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kx_bench_wine.exe PROGRAM_DIR [RUNS]\n");
    return 2;
  }
  std::string dir = argv[1];
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  std::string tool = std::string(windows) + "\\Temp\\SysTemInfo\\Tarnbiosinfo.exe";

  // Time to report first: it also fills the work folder the tool runs from.
  // One run before measuring warms the caches.
  TimeToReport(dir + "\\Kestrix64.exe", 120000);
  std::vector<double> toReport, peak;
  for (int i = 0; i < runs; ++i) {
    ReportRun run = TimeToReport(dir + "\\Kestrix64.exe", 120000);
    if (run.toReport >= 0) toReport.push_back(run.toReport);
    peak.push_back(run.peakMiB);
  }

  std::vector<double> floor;
  for (int i = 0; i < runs; ++i) floor.push_back(TimeConsoleRun("\"" + dir + "\\kx_hello.exe\""));
  double floorMs = Median(floor);

  const char* options[] = {" --smbios", " --cpu", " --sys", " --uefi", " --pci=03", " --gpu",
                           " --pci=02", " --disk=NO-SMART,HD", " --Battery", " --audio", " --device"};
  std::printf("%-22s %10s %10s\n", "run", "median ms", "x floor");
  std::printf("%-22s %10.1f %10s\n", "one-line program", floorMs, "1.00");
  double toolSum = 0;
  for (const char* option : options) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(TimeConsoleRun("\"" + tool + "\"" + option));
    double median = Median(times);
    toolSum += median;
    std::printf("%-22s %10.1f %10.2f\n", option + 1, median, floorMs > 0 ? median / floorMs : 0);
  }
  double report = Median(toReport);
  std::printf("%-22s %10.1f\n", "sum of tool runs", toolSum);
  std::printf("%-22s %10.1f %10.2f (x sum of tool runs)\n", "time to report", report,
              toolSum > 0 ? report / toolSum : 0);
  std::printf("%-22s %10.1f MiB\n", "peak memory", *std::max_element(peak.begin(), peak.end()));
  std::printf("runs: %d, report runs that finished: %zu\n", runs, toReport.size());
  return toReport.empty() ? 1 : 0;
}
