// The command runner against the real command interpreter.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "system/command_line.h"
#include "system/command_runner.h"
#include "system/command_runner_windows.h"
#include "system/folders.h"
#include "system/report_tool.h"

namespace {

// A scratch folder (ANSI path, trailing backslash) made fresh for each test.
Text ScratchFolder(const Text& name) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  Text folder = Text(temp) + "KestrixRunner\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  folder += name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void WriteFile(const Text& path, const Text& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int CountProcessesNamed(const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (lstrcmpiW(entry.szExeFile, name) == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

// The test helper program next to this test program.
Text ChildProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  Text folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + "kx_child.exe";
}

// Waits a little for processes that were just ended to leave the list.
int SettledCount(const wchar_t* name, int expected) {
  int count = CountProcessesNamed(name);
  for (int i = 0; i < 100 && count > expected; ++i) {
    Sleep(100);
    count = CountProcessesNamed(name);
  }
  return count;
}

DWORD HandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

class CommandRunner : public ::testing::Test {
 protected:
};

}  // namespace

TEST_F(CommandRunner, InterpreterIsTheNativeCmd) {
  std::wstring interpreter = InterpreterPath();
  if (sizeof(void*) == 8) {
    const std::wstring suffix = L"\\system32\\cmd.exe";
    ASSERT_GT(interpreter.size(), suffix.size());
    EXPECT_EQ(interpreter.substr(interpreter.size() - suffix.size()), suffix);
  }
  EXPECT_NE(GetFileAttributesW(interpreter.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_GE(RunningOsVersionWord(), 0x0501);
}

TEST_F(CommandRunner, BothStreamsInTheOrderWritten) {
  Text folder = ScratchFolder("streams");
  WriteFile(folder + "streams.cmd",
            "@echo off\r\necho one\r\necho two 1>&2\r\necho three\r\necho four 1>&2\r\n");
  EXPECT_EQ(RunConsoleCommand(ProgramCommand(folder + "streams.cmd", "")), "one\r\ntwo \r\nthree\r\nfour \r\n");
}

TEST_F(CommandRunner, OutputLongerThanThePipeBufferArrivesWhole) {
  Text output = RunConsoleCommand("for /l %i in (1,1,1000) do @echo line %i");
  EXPECT_EQ(CountLines(output), 1000);
  EXPECT_EQ(output.substr(0, 8), "line 1\r\n");
  EXPECT_EQ(output.substr(output.size() - 11), "line 1000\r\n");
}

TEST_F(CommandRunner, OutputEndsAtAZeroByte) {
  Text folder = ScratchFolder("zero");
  WriteFile(folder + "zero.txt", Text("ab\0cd", 5));
  EXPECT_EQ(RunConsoleCommand("type " + ProgramCommand(folder + "zero.txt", "")), "ab");
}

TEST_F(CommandRunner, NoOutputGivesEmptyText) {
  EXPECT_EQ(RunConsoleCommand("rem nothing"), "");
  EXPECT_EQ(RunConsoleCommand("echo hidden>nul"), "");
}

TEST_F(CommandRunner, SysnativeIsReplacedInItsOwnLetterCaseOnly) {
  EXPECT_EQ(RunConsoleCommand("echo C:\\Windows\\sysnative\\a C:\\Windows\\SysNative\\b C:\\Windows\\SYSNATIVE\\c"),
            "C:\\Windows\\system32\\a C:\\Windows\\SysNative\\b C:\\Windows\\SYSNATIVE\\c\r\n");
}

TEST_F(CommandRunner, EveryHandleIsReleasedWhateverTheRunDid) {
  const Text child = ChildProgram();
  DWORD before = HandleCount();
  EXPECT_EQ(CollectRun(StartHiddenProcess(L"C:\\kestrix-no-such-folder\\no-such.exe", L"no-such.exe --cpu", 5000,
                                          ChildConsole::kNone)),
            "");
  EXPECT_EQ(RunProgram("C:\\kestrix-no-such-folder\\no-such.exe", " --cpu"), "");
  EXPECT_EQ(RunProgram(child, " sleep 0 done"), "done");
  EXPECT_EQ(CollectRun(StartProgramWithin(child, " hang", 1000)), "hanging\r\n");
  { CommandRun dropped = StartProgram(child, " hang"); }
  EXPECT_EQ(HandleCount(), before);
}

TEST_F(CommandRunner, TheChildFindsItsInputEmpty) {
  const Text child = ChildProgram();
  EXPECT_EQ(RunProgram(child, " stdin"), "stdin ended after 0 bytes");
  EXPECT_EQ(RunConsoleCommand(ProgramCommand(child, " stdin")), "stdin ended after 0 bytes");
}

TEST_F(CommandRunner, AProgramRunsWithoutAConsoleAndTheInterpretersChildrenShareAHiddenOne) {
  // No console means no console host process started beside every run.
  const Text child = ChildProgram();
  EXPECT_EQ(RunProgram(child, " console"), "no console");
  EXPECT_EQ(RunConsoleCommand(ProgramCommand(child, " console")), "console");
}

TEST_F(CommandRunner, OutputBeyondTheLimitIsReadAndDropped) {
  // The child writes 17 MiB and ends normally: nothing blocks it.
  Text output = RunProgram(ChildProgram(), " flood 17");
  ASSERT_EQ(output.size(), kCommandOutputLimit);
  EXPECT_EQ(output.find_first_not_of('x'), Text::npos);
}

TEST_F(CommandRunner, AnInheritableHandleOfTheParentDoesNotReachTheChild) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE event = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  Text value = std::to_string(reinterpret_cast<INT_PTR>(event));
  EXPECT_EQ(RunProgram(ChildProgram(), " signal " + value), "no such handle");
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST_F(CommandRunner, RunsAtTheSameTimeKeepTheirOwnOutputAndBound) {
  const Text child = ChildProgram();
  int before = CountProcessesNamed(L"kx_child.exe");
  // A 32-bit process in the 32-bit lane (docs/wine32.md) and its 32-bit
  // child run under qemu-i386, several times slower.
  const int slower = sizeof(void*) == 4 && std::getenv("KX_EMULATED_32BIT") ? 4 : 1;
  std::vector<CommandRun> runs;
  runs.push_back(StartProgramWithin(child, " hang", 4000 * slower));
  // Far more than a pipe holds, and a bound that ends before the hanging
  // run's: it finishes only because its pipe is emptied while the hanging
  // run is waited for.
  runs.push_back(StartProgramWithin(child, " flood 4", 3000 * slower));
  runs.push_back(StartProgram(child, " sleep 300 slow"));
  runs.push_back(StartProgram(child, " sleep 0 quick"));
  for (const CommandRun& run : runs) ASSERT_TRUE(run);
  // Taken in another order than they end.
  EXPECT_EQ(CollectRunAmong(std::move(runs[0]), runs), "hanging\r\n");
  Text flooded = CollectRunAmong(std::move(runs[1]), runs);
  EXPECT_EQ(flooded.size(), (4u << 20) + 3);
  EXPECT_EQ(flooded.substr(flooded.size() - 4), "xend");
  EXPECT_EQ(CollectRunAmong(std::move(runs[3]), runs), "quick");
  EXPECT_EQ(CollectRunAmong(std::move(runs[2]), runs), "slow");
  EXPECT_EQ(SettledCount(L"kx_child.exe", before), before);
}

TEST_F(CommandRunner, ARunGivenUpUncollectedIsEnded) {
  int before = CountProcessesNamed(L"kx_child.exe");
  { CommandRun run = StartProgram(ChildProgram(), " hang"); }
  EXPECT_EQ(SettledCount(L"kx_child.exe", before), before);
}

TEST_F(CommandRunner, ProgramPathWithBlanksParenthesesAmpersandAndPercentRunsThatProgram) {
  // Through the interpreter, this folder name would start "echo INJECTED" as
  // a second command and expand %OS%; started directly, it is only a name.
  for (const char* name : {"Kit (x86) & echo INJECTED & rem", "%OS% ^ !x!"}) {
    Text folder = ScratchFolder(name);
    Text copy = folder + "Tarnbiosinfo.exe";
    ASSERT_TRUE(CopyFileA(ChildProgram().c_str(), copy.c_str(), FALSE)) << name;
    EXPECT_EQ(RunReportTool(copy, " args --pci=03"), "args[ args --pci=03]") << name;
    EXPECT_EQ(RunProgram(copy, " args %OS% & \"a b\""), "args[ args %OS% & \"a b\"]") << name;
  }
  // A path that cannot be put in quotes is not run at all.
  EXPECT_EQ(RunReportTool("C:\\a\"b\\Tarnbiosinfo.exe", " --cpu"), "");
}

TEST_F(CommandRunner, ACopiedConsoleProgramInAnAwkwardFolderGetsExactlyItsArguments) {
  Text folder = ScratchFolder("R&D (copy) ^ 1");
  Text copy = folder + "echoer.exe";
  ASSERT_TRUE(CopyFileA((SystemFolder() + "cmd.exe").c_str(), copy.c_str(), FALSE));
  // The copy is an interpreter itself: it prints its own command line's
  // words, so a wrong program or a split path would show.
  EXPECT_EQ(RunReportTool(copy, " /c echo one  two (three)"), "one  two (three)\r\n");
}

TEST_F(CommandRunner, ACommandThatNeverEndsIsEndedWithEverythingItStarted) {
  Text folder = ScratchFolder("hang");
  WriteFile(folder + "loop.cmd", "@echo off\r\n:again\r\ngoto again\r\n");
  WriteFile(folder + "hang.cmd", "@echo off\r\necho before the hang\r\ncmd /c " + ProgramCommand(folder + "loop.cmd", "") +
                                     "\r\necho never\r\n");
  int cmdsBefore = CountProcessesNamed(L"cmd.exe");
  Text output = RunConsoleCommandWithin(ProgramCommand(folder + "hang.cmd", ""), 3000);
  EXPECT_EQ(output, "before the hang\r\n");
  // Both interpreters (the runner's and the nested one) go away.
  int cmdsAfter = CountProcessesNamed(L"cmd.exe");
  for (int i = 0; i < 100 && cmdsAfter > cmdsBefore; ++i) {
    Sleep(100);
    cmdsAfter = CountProcessesNamed(L"cmd.exe");
  }
  EXPECT_EQ(cmdsAfter, cmdsBefore);
}

TEST_F(CommandRunner, AChildStartsInTheSystemFolderWithTheParentsErrorMode) {
  char system[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryA(system, MAX_PATH);
  ASSERT_GT(length, 0u);
  char elsewhere[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, elsewhere);
  char before[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  SetCurrentDirectoryA(elsewhere);
  Text fromProgram = RunProgram(ChildProgram(), " folder");
  Text fromInterpreter = RunConsoleCommand(ProgramCommand(ChildProgram(), " folder"));
  // The mode the program sets first thing passes on to every run.
  const UINT wanted = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
  UINT oldMode = SetErrorMode(wanted);
  Text childMode = RunProgram(ChildProgram(), " errormode");
  SetErrorMode(oldMode);
  SetCurrentDirectoryA(before);
  EXPECT_EQ(UpperAscii(fromProgram), UpperAscii(Text(system, length)));
  EXPECT_EQ(UpperAscii(fromInterpreter), UpperAscii(Text(system, length)));
  // Windows passes the mode on to a child started without
  // CREATE_DEFAULT_ERROR_MODE; Wine 8 starts every process with mode 0.
  bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine) {
    EXPECT_EQ(childMode, std::to_string(wanted));
  }
}

namespace {

DWORD WINAPI StopRunsSoon(LPVOID) {
  Sleep(500);
  StopCommandRuns();
  return 0;
}

}  // namespace

TEST_F(CommandRunner, StoppingEndsTheRunsAtOnceAndStartsNoMore) {
  const Text child = ChildProgram();
  int before = CountProcessesNamed(L"kx_child.exe");
  // Its own bound is far away: only the stop can end it (or the test hangs).
  CommandRun hanging = StartProgramWithin(child, " hang", 0x7FFFFFFF);
  ASSERT_TRUE(hanging);
  // Stopped from another thread while this one waits for the run.
  HANDLE stopper = CreateThread(nullptr, 0, StopRunsSoon, nullptr, 0, nullptr);
  ASSERT_NE(stopper, nullptr);
  Text output = CollectRun(std::move(hanging));
  WaitForSingleObject(stopper, INFINITE);
  CloseHandle(stopper);
  Text refused = RunProgram(child, " sleep 0 done");
  ResumeCommandRuns();
  EXPECT_EQ(output, "hanging\r\n");
  EXPECT_EQ(refused, "");
  EXPECT_EQ(SettledCount(L"kx_child.exe", before), before);
  EXPECT_EQ(RunProgram(child, " sleep 0 done"), "done");
}
