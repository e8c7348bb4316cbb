// The command runner against the real command interpreter.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <fstream>

#include "report/numbers.h"
#include "system/command_line.h"
#include "system/command_runner.h"
#include "system/command_runner_windows.h"
#include "system/folders.h"
#include "system/program_values.h"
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

class CommandRunner : public ::testing::Test {
 protected:
  void SetUp() override { RecordOsVersionWord(); }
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
  EXPECT_GE(OsVersionWord, 0x0501);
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

TEST_F(CommandRunner, AProgramThatCannotStartLeavesNoHandleOpen) {
  DWORD before = 0, after = 0;
  ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &before));
  EXPECT_EQ(RunHiddenProcess(L"C:\\kestrix-no-such-folder\\no-such.exe", L"no-such.exe --cpu", 5000), "");
  ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &after));
  EXPECT_EQ(after, before);
}

TEST_F(CommandRunner, ProgramPathWithBlanksParenthesesAndAmpersandRunsThatProgram) {
  // Unquoted, this folder name would start "echo INJECTED" as a second command.
  Text folder = ScratchFolder("Kit (x86) & echo INJECTED & rem");
  WriteFile(folder + "args.cmd", "@echo off\r\necho args[%*]\r\n");
  Text output = RunReportTool(folder + "args.cmd", " --pci=03");
  EXPECT_EQ(output, "args[--pci=03]\r\n");
  EXPECT_EQ(FindText(output, "INJECTED"), -1);
  // A path cmd would still expand is not run at all.
  EXPECT_EQ(RunReportTool(folder + "%OS%\\args.cmd", " --cpu"), "");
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

TEST(TextConversions, AnsiAndUtf16RoundTrip) {
  EXPECT_EQ(AnsiToWide("", true), "");
  EXPECT_EQ(AnsiToWide("", false), "");
  EXPECT_EQ(AnsiToWide("a", false), Text("a\0", 2));
  EXPECT_EQ(AnsiToWide("a", true), Text("a\0\0\0", 4));
  EXPECT_EQ(AnsiToWide("未知", false), Text("\x2a\x67\xe5\x77", 4));
  EXPECT_EQ(WideToAnsi(Text("\x2a\x67\xe5\x77\0\0x\0", 8)), "未知");
  EXPECT_EQ(WideToAnsi(""), "");
  EXPECT_EQ(WideToAnsi(Text("\0\0a\0", 4)), "");
  EXPECT_EQ(WideToAnsi(AnsiToWide("硬件 信息", true)), "硬件 信息");
}
