/*
 * Turns the program's argument list into a CommandLine, then answers what a run without the window
 * needs: its exit status, its one console line, the usage text and a file name for a report saved
 * into a folder. ParseCommandLine walks the arguments once through SwitchOf, which classifies each
 * switch and, through LooksLikeSwitch, stops a switch from being taken as another switch's value.
 * Every rejection is built by Bad with mode kBadArguments. QuietRunStatus and QuietRunLine read
 * the same CommandLine afterwards, so they report only on the writes it asked for. SplitTargetPath
 * uses FolderOpenName from the desktop-save code to trim the folder.
 */
#include "app/command_line.h"

#include "app/desktop_save.h"

namespace {

// kNone stands both for a plain argument and for an unknown switch name, so callers cannot tell
// the two apart.
enum class Switch { kNone, kSave, kRecord, kQuiet, kHelp };

// "/name" or "-name" in any letter case.
Switch SwitchOf(const std::wstring& argument) {
  // Fewer than two characters rules out a bare "/" or "-", so "/" alone is an unrecognised
  // argument.
  if (argument.size() < 2 || (argument[0] != L'/' && argument[0] != L'-')) return Switch::kNone;
  std::wstring name;
  for (size_t i = 1; i < argument.size(); ++i) {
    wchar_t c = argument[i];
    // Only ASCII letters are folded; every other character passes unchanged, so "/SAVE" matches
    // but "/ＳＡＶＥ" does not.
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    name += c;
  }
  if (name == L"save") return Switch::kSave;
  if (name == L"record") return Switch::kRecord;
  if (name == L"quiet") return Switch::kQuiet;
  // The name has its first character dropped, so "-help" here matches an argument typed as
  // "--help" or "/-help".
  if (name == L"?" || name == L"h" || name == L"help" || name == L"-help") return Switch::kHelp;
  return Switch::kNone;
}

// Used where a value is expected, so "/save /record pc" fails with a missing save path instead of
// saving to a file named "/record"; a value such as "-x" is still accepted.
bool LooksLikeSwitch(const std::wstring& argument) {
  return SwitchOf(argument) != Switch::kNone;
}

// The argument defaults to empty for problems that are not about one argument, such as a repeated
// switch.
CommandLine Bad(const Text& problem, const std::wstring& argument = std::wstring()) {
  CommandLine line;
  line.mode = RunMode::kBadArguments;
  line.problem = problem;
  line.problemArgument = argument;
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::wstring>& arguments) {
  CommandLine line;
  // Neither flag has a field in CommandLine; both only steer the mode chosen after the loop.
  bool quiet = false, help = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    Switch which = SwitchOf(argument);
    // The first unrecognised argument ends parsing, so a help switch after it never takes effect.
    if (which == Switch::kNone) return Bad("无法识别的参数：", argument);
    // Help is remembered rather than returned at once, so later arguments are still checked and an
    // error among them wins over help.
    if (which == Switch::kHelp) {
      help = true;
      continue;
    }
    if (which == Switch::kQuiet) {
      if (quiet) return Bad("/quiet 重复出现");
      quiet = true;
      continue;
    }
    const bool isSave = which == Switch::kSave;
    // One test serves both switches by reading the flag of the switch at hand.
    if (isSave ? line.save : line.record.asked) return Bad(isSave ? "/save 重复出现" : "/record 重复出现");
    // The value must exist, be non-empty and not be a switch; {"/save", ""} fails here.
    if (i + 1 >= arguments.size() || arguments[i + 1].empty() || LooksLikeSwitch(arguments[i + 1]))
      return Bad(isSave ? "/save 后面缺少保存路径" : "/record 后面缺少文件夹");
    if (isSave) {
      line.save = true;
      // The pre-increment consumes the value so the loop does not read it again as an argument.
      line.savePath = arguments[++i];
    } else {
      line.record.asked = true;
      line.record.folder = arguments[++i];
    }
  }
  if (help) {
    // Help discards everything parsed, so "/save x -?" yields kUsage with save false and an empty
    // path.
    line = CommandLine();
    line.mode = RunMode::kUsage;
    return line;
  }
  if (quiet && !line.save && !line.record.asked) return Bad("/quiet 需要与 /save 或 /record 一起使用");
  // /save always means no window, while /record needs /quiet for that: "/record pc" gives kWindow,
  // "/record pc /quiet" gives kQuiet.
  line.mode = (line.save || quiet) ? RunMode::kQuiet : RunMode::kWindow;
  return line;
}

ExitStatus QuietRunStatus(bool reportBuilt, const CommandLine& request, bool saved, bool recorded) {
  // The order of the checks sets priority: a report not built beats a failed save, which beats a
  // failed recording; with both asked and both failed the result is kReportNotWritten.
  if (!reportBuilt) return ExitStatus::kReportNotBuilt;
  if (request.save && !saved) return ExitStatus::kReportNotWritten;
  if (request.record.asked && !recorded) return ExitStatus::kRecordingNotWritten;
  return ExitStatus::kDone;
}

Text QuietRunLine(const CommandLine& request, const QuietRunResult& result) {
  // toolStarted is read only when nothing was built; it picks between the two reasons.
  if (!result.reportBuilt && !result.toolStarted)
    return "Kestrix：无法生成报告（报告工具无法启动，可能被应用程序控制或杀毒软件阻止），未写入任何文件";
  if (!result.reportBuilt) return "Kestrix：无法生成报告（报告工具无法准备），未写入任何文件";
  Text line = "Kestrix：";
  if (request.save) {
    line += result.saved ? "报告已保存到 " + result.savedPath
                         : "保存报告失败（" + result.saveReason + "）：" + result.savedPath;
  }
  if (request.record.asked) {
    // The separator appears only when both parts are present.
    if (request.save) line += "；";
    line += result.recorded ? "本机信息已记录到 " + result.recordFolder
                            : "记录本机信息失败（" + result.recordReason + "）：" + result.recordFolder;
  }
  return line;
}

Text UsageText(const Text& program, const Text& problem) {
  Text text;
  // An empty problem drops the header and its blank line, so the text starts with the usage
  // heading.
  if (!problem.empty()) text += "参数有误：" + problem + "\r\n\r\n";
  text += "用法：\r\n";
  text += "  " + program + "    显示本机信息\r\n";
  text += "  " + program + " /save 路径    不显示窗口，把报告保存到文件；路径是文件夹（已有的文件夹，"
          "或以 \\ 结尾、没有扩展名的路径，不存在时自动创建）时，文件以计算机名命名（不覆盖已有文件）\r\n";
  text += "  " + program + " /record 文件夹    记录本机信息（供开发人员排查），同时显示窗口\r\n";
  text += "  " + program + " /record 文件夹 /quiet    只记录，不显示窗口\r\n";
  text += "  /save 与 /record 可以同时使用。\r\n";
  text += "退出代码：0 成功；2 参数有误；3 报告无法写入；4 本机信息无法记录；5 报告无法生成；6 程序内部错误";
  return text;
}

std::wstring ReportFileNameForComputer(const std::wstring& computerName, int number) {
  std::wstring name;
  for (wchar_t c : computerName) {
    // Values below 0x20 are control characters; a tab or a 0x01 also becomes "_".
    const bool forbidden = c < 0x20 || c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'/' ||
                           c == L'\\' || c == L'|' || c == L'?' || c == L'*';
    name += forbidden ? L'_' : c;
  }
  // The fallback comes before the checks below, so name.back() is never called on an empty string.
  if (name.empty()) name = L"Kestrix";
  // Windows drops a trailing dot or blank from a name, and keeps the
  // device names (with or without an extension) for the devices.
  if (name.back() == L'.' || name.back() == L' ') name += L'_';
  std::wstring upper;
  for (wchar_t c : name) upper += (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  bool device = false;
  // Only an exact match counts, so "CONSOLE" is left alone.
  for (const wchar_t* d : kDevices) device = device || upper == d;
  // Exactly three letters and one digit: "COM1" gets "_", "COM10" has five characters and stays.
  // The check runs before ".txt" is added, so "con" ends as "con_.txt".
  if (upper.size() == 4 && (upper.compare(0, 3, L"COM") == 0 || upper.compare(0, 3, L"LPT") == 0) &&
      upper[3] >= L'0' && upper[3] <= L'9')
    device = true;
  if (device) name += L'_';
  // A number of 1 or less adds no suffix; the suffix follows the device guard, so "lpt9" with 2
  // gives "lpt9_ (2).txt".
  if (number > 1) name += L" (" + std::to_wstring(number) + L")";
  return name + L".txt";
}

PathParts SplitTargetPath(const std::wstring& fullPath) {
  PathParts parts;
  // Only backslashes split; a forward slash stays inside the name.
  size_t slash = fullPath.rfind(L'\\');
  if (slash == std::wstring::npos) {
    parts.name = fullPath;
    return parts;
  }
  // The slice keeps the backslash so FolderOpenName can keep a root's: "C:\r.txt" gives "C:\",
  // "C:\out\r.txt" gives "C:\out".
  parts.folder = FolderOpenName(fullPath.substr(0, slash + 1));
  parts.name = fullPath.substr(slash + 1);
  return parts;
}
