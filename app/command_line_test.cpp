/*
 * Table-driven gtest cases that fix the behaviour of the command-line code: each TEST fills an
 * array of inputs with expected results and loops over it, so a new case is one more row. The
 * tests cover modes and values, the problem reported for each bad argument list, the exit status
 * and console line of a run without the window, the usage text, report file names and path
 * splitting. The exit-status and console-line tests build their requests through ParseCommandLine
 * itself, so those tests also depend on the parser.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the arguments and the expected mode, save flag, save path, record flag and record
// folder; rows with a help switch expect every value reset.
TEST(CommandLine, ModesAndValues) {
  const struct {
    std::vector<std::wstring> arguments;
    RunMode mode;
    bool save;
    std::wstring savePath;
    bool record;
    std::wstring folder;
  } cases[] = {
      {{}, RunMode::kWindow, false, L"", false, L""},
      {{L"/record", L"D:\\machines\\pc 1"}, RunMode::kWindow, false, L"", true, L"D:\\machines\\pc 1"},
      {{L"/RECORD", L"out"}, RunMode::kWindow, false, L"", true, L"out"},
      {{L"-record", L"\u6587\u4ef6\u5939"}, RunMode::kWindow, false, L"", true, L"\u6587\u4ef6\u5939"},
      {{L"/save", L"C:\\out\\r.txt"}, RunMode::kQuiet, true, L"C:\\out\\r.txt", false, L""},
      {{L"/Save", L"\\\\server\\share\\reports"}, RunMode::kQuiet, true, L"\\\\server\\share\\reports", false, L""},
      {{L"/save", L"r.txt", L"/record", L"pc"}, RunMode::kQuiet, true, L"r.txt", true, L"pc"},
      {{L"/record", L"pc", L"/save", L"r.txt", L"/quiet"}, RunMode::kQuiet, true, L"r.txt", true, L"pc"},
      {{L"/record", L"pc", L"/quiet"}, RunMode::kQuiet, false, L"", true, L"pc"},
      {{L"/QUIET", L"/record", L"pc"}, RunMode::kQuiet, false, L"", true, L"pc"},
      {{L"/?"}, RunMode::kUsage, false, L"", false, L""},
      {{L"/save", L"x", L"-?"}, RunMode::kUsage, false, L"", false, L""},
      {{L"/help"}, RunMode::kUsage, false, L"", false, L""},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    // Labels each failure with the row's first argument, or "(none)" for the empty list, so the
    // failing row can be found.
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : std::string(c.arguments[0].begin(), c.arguments[0].end()));
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.save, c.save);
    EXPECT_TRUE(line.savePath == c.savePath);
    EXPECT_EQ(line.record.asked, c.record);
    EXPECT_TRUE(line.record.folder == c.folder);
  }
}

// Every row must end in kBadArguments; the expected argument is empty unless the problem names one
// argument, as with an unrecognised one.
TEST(CommandLine, BadArgumentsSayWhat) {
  const struct {
    std::vector<std::wstring> arguments;
    const char* problem;
    std::wstring argument;
  } cases[] = {
      {{L"/record"}, "/record 后面缺少文件夹", L""},
      {{L"/save"}, "/save 后面缺少保存路径", L""},
      {{L"/save", L""}, "/save 后面缺少保存路径", L""},
      {{L"/save", L"/record", L"pc"}, "/save 后面缺少保存路径", L""},  // a switch is no path
      {{L"/record", L"/quiet"}, "/record 后面缺少文件夹", L""},
      {{L"/save", L"a", L"/save", L"b"}, "/save 重复出现", L""},
      {{L"/record", L"a", L"/record", L"b"}, "/record 重复出现", L""},
      {{L"/quiet", L"/quiet", L"/record", L"a"}, "/quiet 重复出现", L""},
      {{L"/quiet"}, "/quiet 需要与 /save 或 /record 一起使用", L""},
      {{L"/recorder", L"out"}, "无法识别的参数：", L"/recorder"},
      {{L"C:\\out.txt"}, "无法识别的参数：", L"C:\\out.txt"},
      {{L"/save", L"a", L"extra"}, "无法识别的参数：", L"extra"},
      {{L"/"}, "无法识别的参数：", L"/"},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, RunMode::kBadArguments);
    EXPECT_EQ(line.problem, Text(c.problem));
    EXPECT_TRUE(line.problemArgument == c.argument);
  }
}

// The three requests are parsed once and paired with write outcomes; the row with saved false and
// recorded true shows a failed save outranking a successful recording.
TEST(CommandLine, ExitStatusPerKindOfFailure) {
  CommandLine save = ParseCommandLine({L"/save", L"r.txt"});
  CommandLine both = ParseCommandLine({L"/save", L"r.txt", L"/record", L"pc"});
  CommandLine record = ParseCommandLine({L"/record", L"pc", L"/quiet"});
  const struct {
    const CommandLine* request;
    bool built, saved, recorded;
    ExitStatus expected;
  } cases[] = {
      {&save, true, true, false, ExitStatus::kDone},
      {&save, true, false, false, ExitStatus::kReportNotWritten},
      {&save, false, false, false, ExitStatus::kReportNotBuilt},
      {&both, true, true, true, ExitStatus::kDone},
      {&both, true, true, false, ExitStatus::kRecordingNotWritten},
      {&both, true, false, true, ExitStatus::kReportNotWritten},
      {&both, true, false, false, ExitStatus::kReportNotWritten},
      {&record, true, false, true, ExitStatus::kDone},
      {&record, true, false, false, ExitStatus::kRecordingNotWritten},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuietRunStatus(c.built, *c.request, c.saved, c.recorded), c.expected);
  // QuietRunStatus never returns kBadArguments, so its number is checked directly.
  EXPECT_EQ(static_cast<int>(ExitStatus::kBadArguments), 2);
}

TEST(CommandLine, ConsoleLineSaysWhereOrWhy) {
  CommandLine both = ParseCommandLine({L"/save", L"r.txt", L"/record", L"pc"});
  QuietRunResult done;
  done.saved = true;
  done.savedPath = "C:\\out\\r.txt";
  done.recorded = true;
  done.recordFolder = "C:\\pc";
  EXPECT_EQ(QuietRunLine(both, done), Text("Kestrix：报告已保存到 C:\\out\\r.txt；本机信息已记录到 C:\\pc"));
  // The copy keeps recorded true, but the save-only request asks for no recording, so the expected
  // line has no recording part.
  QuietRunResult failed = done;
  failed.saved = false;
  failed.saveReason = "拒绝访问。";
  EXPECT_EQ(QuietRunLine(ParseCommandLine({L"/save", L"r.txt"}), failed),
            Text("Kestrix：保存报告失败（拒绝访问。）：C:\\out\\r.txt"));
  QuietRunResult unbuilt;
  unbuilt.reportBuilt = false;
  // The expected offset is the byte position just past the prefix and its colon, so the reason
  // follows the prefix with nothing between.
  EXPECT_EQ(QuietRunLine(both, unbuilt).find("无法生成报告"), 9u);
  // A tool that never started (application control) says so.
  QuietRunResult blocked = unbuilt;
  blocked.toolStarted = false;
  // The same unbuilt result with toolStarted false must name the tool that did not start, and the
  // next check shows the plain unbuilt line does not.
  EXPECT_NE(QuietRunLine(both, blocked).find("报告工具无法启动"), Text::npos);
  EXPECT_EQ(QuietRunLine(both, unbuilt).find("报告工具无法启动"), Text::npos);
}

TEST(CommandLine, UsageNamesTheProgramAndTheStatuses) {
  Text usage = UsageText("Kestrix.exe", "/quiet 重复出现");
  // rfind with position 0 tests whether the text starts with the given words.
  EXPECT_EQ(usage.rfind("参数有误：/quiet 重复出现\r\n", 0), 0u);
  EXPECT_NE(usage.find("Kestrix.exe /save "), Text::npos);
  EXPECT_NE(usage.find("Kestrix.exe /record "), Text::npos);
  EXPECT_NE(usage.find("退出代码：0 成功；2 参数有误；3 报告无法写入；4 本机信息无法记录；5 报告无法生成"), Text::npos);
  // With an empty problem the text starts directly with the usage heading.
  EXPECT_EQ(UsageText("Kestrix64.exe", "").rfind("用法：\r\n", 0), 0u);
}

// Rows cover numbering, each forbidden character, control characters (tab and 0x01 both become
// "_"), non-ASCII names, the empty-name fallback, trailing dot and blank, and device names with
// near misses such as COM10 and CONSOLE.
TEST(CommandLine, ReportFileNamedAfterTheComputer) {
  const struct {
    std::wstring computer;
    int number;
    std::wstring expected;
  } cases[] = {
      {L"DESKTOP-7Q2LM", 1, L"DESKTOP-7Q2LM.txt"},
      {L"DESKTOP-7Q2LM", 2, L"DESKTOP-7Q2LM (2).txt"},
      {L"pc-12", 10, L"pc-12 (10).txt"},
      {L"a<b>c:d\"e/f\\g|h?i*j", 1, L"a_b_c_d_e_f_g_h_i_j.txt"},
      {std::wstring(L"x\ty") + wchar_t(1), 1, L"x_y_.txt"},
      {L"\u524d\u53f0\u7535\u8111", 1, L"\u524d\u53f0\u7535\u8111.txt"},
      {L"", 1, L"Kestrix.txt"},
      {L"", 3, L"Kestrix (3).txt"},
      {L"pc.", 1, L"pc._.txt"},
      {L"pc ", 1, L"pc _.txt"},
      {L"con", 1, L"con_.txt"},
      {L"COM1", 1, L"COM1_.txt"},
      {L"lpt9", 2, L"lpt9_ (2).txt"},
      {L"COM10", 1, L"COM10.txt"},
      {L"CONSOLE", 1, L"CONSOLE.txt"},
  };
  for (const auto& c : cases) EXPECT_TRUE(ReportFileNameForComputer(c.computer, c.number) == c.expected);
}

// Rows check that roots keep their backslash in drive, UNC, "\\?\" and "\\?\UNC\" forms, and that
// a path without a backslash has an empty folder.
TEST(CommandLine, TargetSplitKeepsTheRoot) {
  const struct {
    std::wstring path, folder, name;
  } cases[] = {
      {L"C:\\out\\r.txt", L"C:\\out", L"r.txt"},
      {L"C:\\r.txt", L"C:\\", L"r.txt"},
      {L"C:\\out\\", L"C:\\out", L""},
      {L"\\\\server\\share\\reports\\r.txt", L"\\\\server\\share\\reports", L"r.txt"},
      {L"\\\\server\\share\\r.txt", L"\\\\server\\share\\", L"r.txt"},
      {L"\\\\?\\C:\\r.txt", L"\\\\?\\C:\\", L"r.txt"},
      {L"\\\\?\\UNC\\server\\share\\r.txt", L"\\\\?\\UNC\\server\\share\\", L"r.txt"},
      {L"r.txt", L"", L"r.txt"},
  };
  for (const auto& c : cases) {
    PathParts parts = SplitTargetPath(c.path);
    EXPECT_TRUE(parts.folder == c.folder) << std::string(c.path.begin(), c.path.end());
    EXPECT_TRUE(parts.name == c.name) << std::string(c.path.begin(), c.path.end());
  }
}

}  // namespace
