// Times Kestrix under Wine (or Windows): the floor of starting a console
// program, each report tool option on its own as the program starts it
// (directly, without a console) and through cmd.exe, and the time from
// starting Kestrix64.exe until its first run and until its text box holds
// the finished report, with the program's peak memory next to that of a
// window that only shows the same report. Prints medians of RUNS runs.
//
//   kx_bench_wine.exe PROGRAM_DIR [RUNS [TOOL_DIR]]
//   kx_bench_wine.exe --program PROGRAM [RUNS [FLOOR]]   one program's figures
//   kx_bench_wine.exe --compare BEFORE AFTER [RUNS]      two builds' time to
//       report, run by turns (BEFORE, AFTER, then AFTER, BEFORE, ...)
// PROGRAM_DIR holds Kestrix64.exe, kx_hello.exe and kx_window_floor.exe; the
// tool options are run from the work folder that Kestrix fills.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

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
// until it has ended, or -1 when it cannot start. `flags` as the program
// starts it: DETACHED_PROCESS for a program started directly (no console,
// so no console host process either), CREATE_NO_WINDOW for the interpreter.
double TimeConsoleRun(const std::string& commandLine, DWORD flags) {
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
  BOOL started =
      CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup, &process);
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
  double toFirstChild = -1;  // until the program had started its first process
  double peakMiB = 0;
  std::string report;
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

// Whether a process started by `parent` exists now.
bool HasChildProcess(DWORD parent) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    found = entry.th32ParentProcessID == parent;
  CloseHandle(snapshot);
  return found;
}

// Starts the program and waits until its text box holds more than the
// waiting text; then asks it to close.
ReportRun TimeToReport(const std::string& program, const std::string& arguments, int timeoutMs) {
  ReportRun run;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string line = "\"" + program + "\"" + arguments;
  double start = Now();
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return run;
  const std::string waiting = "正在获取硬件信息,请稍候...";
  HWND main = nullptr;
  while (Now() - start < timeoutMs) {
    if (WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0) break;
    if (run.toFirstChild < 0 && HasChildProcess(process.dwProcessId)) run.toFirstChild = Now() - start;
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
      run.report = text;
      break;
    }
  }
  // The peak is read once the window has had time to paint what it shows.
  if (run.toReport >= 0) WaitForSingleObject(process.hProcess, 1000);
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

double MedianConsoleRun(const std::string& commandLine, int runs, DWORD flags = DETACHED_PROCESS) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(TimeConsoleRun(commandLine, flags));
  return Median(times);
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

// One program on its own (the 32-bit lane measures Kestrix.exe and
// Kestrix64.exe this way, docs/wine32.md): the median time to report and the
// peak working set, next to the peak of FLOOR (a window showing the same
// report, of the same bitness). Under emulation a 32-bit process's working
// set holds the emulator's own memory too; the floor holds it as well, so the
// difference is what compares.
int ProgramFigures(const std::string& program, int runs, const std::string& floor) {
  TimeToReport(program, "", 300000);  // warms the caches
  std::vector<double> toReport, peak, floorPeak;
  std::string report;
  for (int i = 0; i < runs; ++i) {
    ReportRun run = TimeToReport(program, "", 300000);
    if (run.toReport >= 0) toReport.push_back(run.toReport);
    if (!run.report.empty()) report = run.report;
    peak.push_back(run.peakMiB);
  }
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string reportFile = std::string(temp) + "kx_bench_report.txt";
  if (!report.empty() && !floor.empty() && WriteText(reportFile, report)) {
    for (int i = 0; i < runs; ++i)
      floorPeak.push_back(TimeToReport(floor, " \"" + reportFile + "\"", 60000).peakMiB);
    DeleteFileA(reportFile.c_str());
  }
  double peakMiB = *std::max_element(peak.begin(), peak.end());
  double floorMiB = floorPeak.empty() ? 0 : *std::max_element(floorPeak.begin(), floorPeak.end());
  std::printf("time-to-report-ms: %.1f\n", toReport.empty() ? -1.0 : Median(toReport));
  std::printf("peak-working-set-MiB: %.1f\n", peakMiB);
  std::printf("floor-peak-working-set-MiB: %.1f\n", floorMiB);
  std::printf("above-floor-MiB: %.1f\n", peakMiB - floorMiB);
  std::printf("report-runs-finished: %zu of %d\n", toReport.size(), runs);
  return toReport.empty() ? 1 : 0;
}

// Two builds of the program, one report each by turns, so that whatever
// else the machine does falls on both alike: the median time to report of
// each and the median of the pairs' ratios (AFTER / BEFORE).
int CompareFigures(const std::string& before, const std::string& after, int runs) {
  TimeToReport(before, "", 300000);  // warms the caches
  TimeToReport(after, "", 300000);
  std::vector<double> beforeMs, afterMs, ratios;
  for (int i = 0; i < runs; ++i) {
    bool beforeFirst = i % 2 == 0;
    ReportRun first = TimeToReport(beforeFirst ? before : after, "", 300000);
    ReportRun second = TimeToReport(beforeFirst ? after : before, "", 300000);
    const ReportRun& b = beforeFirst ? first : second;
    const ReportRun& a = beforeFirst ? second : first;
    if (b.toReport < 0 || a.toReport < 0) continue;
    beforeMs.push_back(b.toReport);
    afterMs.push_back(a.toReport);
    ratios.push_back(a.toReport / b.toReport);
  }
  std::printf("before-time-to-report-ms: %.1f\n", Median(beforeMs));
  std::printf("after-time-to-report-ms: %.1f\n", Median(afterMs));
  std::printf("after/before (median of the pairs): %.3f\n", Median(ratios));
  std::printf("pairs: %zu of %d\n", ratios.size(), runs);
  return ratios.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--compare")
    return CompareFigures(argv[2], argv[3], argc > 4 ? std::max(1, std::atoi(argv[4])) : 10);
  if (argc >= 3 && std::string(argv[1]) == "--program")
    return ProgramFigures(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 3, argc > 4 ? argv[4] : "");
  if (argc < 2) {
    std::fprintf(stderr, "usage: kx_bench_wine.exe PROGRAM_DIR [RUNS [TOOL_DIR]]\n");
    return 2;
  }
  std::string dir = argv[1];
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  // The tool as the program runs it, from a folder with its ID lists (the
  // program's own work folder goes when the program closes).
  std::string tool = argc > 3 ? std::string(argv[3]) + "\\Tarnbiosinfo.exe"
                              : std::string(windows) + "\\Temp\\SysTemInfo\\Tarnbiosinfo.exe";
  // Every command of the program goes through the interpreter like this.
  std::string interpreter = "\"" + std::string(system) + "\\cmd.exe\" /d /v:off /s /c ";

  // Time to report first; one run before measuring warms the caches.
  ReportRun warm = TimeToReport(dir + "\\Kestrix64.exe", "", 120000);
  std::vector<double> toReport, toFirstChild, peak;
  std::string report = warm.report;
  for (int i = 0; i < runs; ++i) {
    ReportRun run = TimeToReport(dir + "\\Kestrix64.exe", "", 120000);
    if (run.toReport >= 0) toReport.push_back(run.toReport);
    if (run.toFirstChild >= 0) toFirstChild.push_back(run.toFirstChild);
    if (!run.report.empty()) report = run.report;
    peak.push_back(run.peakMiB);
  }
  // The memory floor shows the very report the program showed.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string reportFile = std::string(temp) + "kx_bench_report.txt";
  std::vector<double> floorPeak;
  if (!report.empty() && WriteText(reportFile, report)) {
    for (int i = 0; i < runs; ++i)
      floorPeak.push_back(TimeToReport(dir + "\\kx_window_floor.exe", " \"" + reportFile + "\"", 30000).peakMiB);
    DeleteFileA(reportFile.c_str());
  }

  double floorMs = MedianConsoleRun("\"" + dir + "\\kx_hello.exe\"", runs);
  // The floors of the two options that start a system component: DXGI and
  // the audio endpoint list, each asked once by a one-line program.
  double dxgiFloorMs = MedianConsoleRun("\"" + dir + "\\kx_hello.exe\" dxgi", runs);
  double audioFloorMs = MedianConsoleRun("\"" + dir + "\\kx_hello.exe\" audio", runs);
  double cmdFloorMs = MedianConsoleRun(interpreter + "\"\"" + dir + "\\kx_hello.exe\"\"", runs, CREATE_NO_WINDOW);

  const char* options[] = {" --smbios", " --cpu", " --sys", " --uefi", " --pci=03", " --gpu",
                           " --pci=02", " --disk=NO-SMART,HD", " --Battery", " --audio", " --device", " --monitor", " --health"};
  std::printf("%-22s %10s %10s %16s\n", "run", "median ms", "x floor", "via cmd.exe ms");
  std::printf("%-22s %10.1f %10s %16.1f\n", "one-line program", floorMs, "1.00", cmdFloorMs);
  double toolSum = 0;
  double commandSum = 0;
  double slowestRun = 0;
  for (const char* option : options) {
    double direct = MedianConsoleRun("\"" + tool + "\"" + option, runs);
    double viaCmd = MedianConsoleRun(interpreter + "\"\"" + tool + "\"" + option + "\"", runs, CREATE_NO_WINDOW);
    toolSum += direct;
    slowestRun = std::max(slowestRun, direct);
    commandSum += viaCmd;
    std::printf("%-22s %10.1f %10.2f %16.1f\n", option + 1, direct, floorMs > 0 ? direct / floorMs : 0, viaCmd);
  }
  std::printf("%-22s %10.1f %10.2f (floor of --gpu)\n", "one line after DXGI", dxgiFloorMs,
              floorMs > 0 ? dxgiFloorMs / floorMs : 0);
  std::printf("%-22s %10.1f %10.2f (floor of --audio)\n", "one line after audio", audioFloorMs,
              floorMs > 0 ? audioFloorMs / floorMs : 0);
  // Without GetFirmwareType (Windows before 8, Wine) the program asks
  // bcdedit for the boot mode at start, through the interpreter as well.
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel || !GetProcAddress(kernel, "GetFirmwareType")) {
    double bcdedit =
        MedianConsoleRun(interpreter + "\"\"" + std::string(system) + "\\bcdedit.exe\"  /enum {current}\"", runs,
                         CREATE_NO_WINDOW);
    commandSum += bcdedit;
    std::printf("%-22s %10s %10s %16.1f\n", "bcdedit", "", "", bcdedit);
  }
  double reportMs = Median(toReport);
  std::printf("%-22s %10.1f %10s %16.1f\n", "sum of the runs", toolSum, "", commandSum);
  std::printf("%-22s %10.1f %10.2f (x the command runs, via cmd.exe)\n", "time to report", reportMs,
              commandSum > 0 ? reportMs / commandSum : 0);
  std::printf("%-22s %10.1f %10.2f (x the slowest tool run alone)\n", "time to report", reportMs,
              slowestRun > 0 ? reportMs / slowestRun : 0);
  // Before its first run the program starts, opens its window and writes its
  // work folder; the report cannot come sooner than that plus the slowest run.
  double firstChildMs = Median(toFirstChild);
  std::printf("%-22s %10.1f %10.2f (x the slowest tool run alone; + the slowest run: %.2f x)\n",
              "first run started", firstChildMs, slowestRun > 0 ? firstChildMs / slowestRun : 0,
              slowestRun > 0 ? (firstChildMs + slowestRun) / slowestRun : 0);
  std::printf("%-22s %10.1f MiB\n", "peak memory", *std::max_element(peak.begin(), peak.end()));
  if (!floorPeak.empty())
    std::printf("%-22s %10.1f MiB (a window showing the same report)\n", "memory floor",
                *std::max_element(floorPeak.begin(), floorPeak.end()));
  std::printf("runs: %d, report runs that finished: %zu\n", runs, toReport.size());
  // The two figures with targets, for scripts to read.
  std::printf("time-to-report/slowest-tool-run: %.2f\n", slowestRun > 0 ? reportMs / slowestRun : 0);
  std::printf("peak-working-set-MiB: %.1f\n", *std::max_element(peak.begin(), peak.end()));
  return toReport.empty() ? 1 : 0;
}
