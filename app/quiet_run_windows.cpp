#include "app/quiet_run.h"

#include <memory>
#include <new>

#include "app/desktop_save.h"
#include "app/payloads.h"
#include "app/prompt_window.h"
#include "app/record.h"
#include "app/start_mode.h"
#include "base/code_page.h"
#include "base/scoped_win.h"
#include "probes/platform/name_maps.h"
#include "replay/machine_writer.h"
#include "replay/recording_facts.h"
#include "report/report_builder.h"
#include "system/windows_facts.h"

namespace {

Text SystemMessageText(DWORD error) {
  ScopedLocalMemory<wchar_t*> buffer;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<wchar_t*>(buffer.Receive()), 0, nullptr);
  Text message = length && buffer ? TextFromWide(std::wstring(buffer.Get(), length)) : Text();
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  message = TrimBlanks(message);
  if (message.empty()) message = "错误代码 " + IntegerToText(static_cast<long long>(error));
  return message;
}

Text TargetRefusalReason(SaveRefusal refusal) {
  switch (refusal) {
    case SaveRefusal::None: return "";
    case SaveRefusal::FolderIsNotFolder: return "目标文件夹不是文件夹";
    case SaveRefusal::FolderIsLink: return "目标文件夹是链接或挂载点，为安全起见未写入";
    case SaveRefusal::FileIsLink: return "目标文件是链接，为安全起见未写入";
    case SaveRefusal::FileIsNotFile: return "目标不是文件";
    case SaveRefusal::FileHasOtherNames: return "目标文件另有其他文件名（硬链接），为安全起见未写入";
    case SaveRefusal::NoFreeName: return "目标文件夹中本机的报告已编号到上限，没有可用的文件名";
  }
  return "";
}

std::wstring FullPathOf(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  std::wstring full(32768, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
  if (length == 0 || length >= full.size()) return std::wstring();
  full.resize(length);
  return full;
}

std::wstring ComputerName() {
  wchar_t buffer[256] = {};
  DWORD size = 256;
  if (!GetComputerNameExW(ComputerNameDnsHostname, buffer, &size) || size >= 256) return std::wstring();
  return std::wstring(buffer, size);
}

// The output code page of the console of the process that started this
// one (this program has none of its own: it is a windowed program), else,
// without a console (a service, a task, PsExec without -i), the OEM code
// page that console programs write redirected output in.
UINT RedirectedOutputCodePage() {
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0 && AttachConsole(ATTACH_PARENT_PROCESS)) {
    codePage = GetConsoleOutputCP();
    FreeConsole();
  }
  return codePage != 0 ? codePage : GetOEMCP();
}

bool WriteAll(HANDLE handle, const std::string& bytes) {
  DWORD wrote = 0;
  return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
         wrote == bytes.size();
}

}  // namespace

bool WriteToParentConsole(const Text& text) {
  std::wstring wide = WideFromText(text) + L"\r\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out && out != INVALID_HANDLE_VALUE) {
    DWORD mode = 0, wrote = 0;
    // A console given as standard output: wide output.
    if (GetConsoleMode(out, &mode))
      return WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &wrote, nullptr) != 0;
    // Standard output redirected by whoever started the program (cmd's ">",
    // a script's pipe, ">nul"): bytes in the code page its reader takes
    // them in, the console's (PowerShell's capture, for /f, findstr and a
    // batch file's ">> log.txt" all read it so).
    DWORD type = GetFileType(out);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
      UINT codePage = RedirectedOutputCodePage();
      int size = WideCharToMultiByte(codePage, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                     nullptr, nullptr);
      std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
      if (size > 0)
        WideCharToMultiByte(codePage, 0, wide.c_str(), static_cast<int>(wide.size()), &bytes[0], size, nullptr,
                            nullptr);
      return WriteAll(out, bytes);
    }
  }
  // The console of the process that started this one. (A program that has
  // a console already, as some systems give a windowed child of a console
  // program, cannot attach: it writes to the one it has.) Without any
  // console, CONOUT$ does not open.
  const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  ScopedHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
  bool written = false;
  if (console) {
    DWORD wrote = 0;
    written = WriteConsoleW(console.Get(), wide.c_str(), static_cast<DWORD>(wide.size()), &wrote, nullptr) != 0;
  }
  console.Reset();
  if (attached) FreeConsole();
  return written;
}

SaveOutcome SaveReportToPath(const std::wstring& path, const std::wstring& computerName, const Text& bytes,
                             std::wstring& written, int maxNumber) {
  SaveOutcome outcome;
  // Made absolute, and a drive letter of this logon session (net use,
  // subst) resolved, before the user's rights are taken: the user's session
  // has other letters.
  std::wstring full = FullPathOf(path);
  if (!full.empty()) full = PathForAnySession(full);
  written = full.empty() ? path : full;
  if (full.empty()) {
    outcome.error = ERROR_INVALID_NAME;
    return outcome;
  }
  SaveUserScope user;
  if (user.error()) {
    outcome.error = user.error();
    return outcome;
  }
  // The attributes of the last name itself (a link there is not followed).
  DWORD attributes = GetFileAttributesW(full.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  const bool isFolder = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  HeldFolderPath held;
  if (ChooseSaveTarget(full, exists, isFolder) == SaveTargetKind::kFolder) {
    // The folder, made with the user's rights where it is missing, every
    // name on the way opened as itself and held.
    outcome = HoldFolderPath(full, true, nullptr, held);
    if (!outcome.Saved()) {
      written = FolderOpenName(full);
      return outcome;
    }
    std::wstring folder = held.path;
    if (folder.back() != L'\\') folder += L'\\';
    // A report already there keeps its name: the next number is taken.
    for (int number = 1; number <= maxNumber; ++number) {
      std::wstring name = ReportFileNameForComputer(computerName, number);
      written = folder + name;
      outcome = WriteFileInOpenFolder(held.Folder(), name, bytes, true);
      if (outcome.error != ERROR_FILE_EXISTS && outcome.error != ERROR_ALREADY_EXISTS) return outcome;
    }
    outcome = SaveOutcome();
    outcome.refusal = SaveRefusal::NoFreeName;
    written = folder + ReportFileNameForComputer(computerName, 1);
    return outcome;
  }
  PathParts parts = SplitTargetPath(full);
  if (parts.name.empty() || parts.folder.empty()) {
    outcome.error = ERROR_INVALID_NAME;
    return outcome;
  }
  // A file: its folder must exist; every name on the way is opened as itself.
  outcome = HoldFolderPath(parts.folder, false, nullptr, held);
  if (!outcome.Saved()) return outcome;
  return WriteFileInOpenFolder(held.Folder(), parts.name, bytes, false);
}

int RunQuiet(const CommandLine& request) {
  QuietRunResult result;
  WorkFolderPaths paths;
  void* hold = ExtractPayloads(paths);
  result.reportBuilt = hold != nullptr && !paths.toolPath.empty();
  if (result.reportBuilt) {
    WindowsFacts facts(paths.toolPath, paths.regExePath);
    std::unique_ptr<RecordingFacts> recording;
    if (request.record.asked) recording.reset(new RecordingFacts(facts));
    ReportFacts gathered = recording ? GatherReportFacts(*recording) : GatherReportFacts(facts);
    Text report = ComposeReport(gathered, RewriteVendorNames);
    // Not one tool run started: the report holds only fallback words.
    result.toolStarted = facts.ToolRunsStarted() > 0;
    result.reportBuilt = result.toolStarted;
    if (request.save && result.reportBuilt) {
      std::wstring written;
      Text bySerial = ReportNameFromSerial(gathered.isPreinstallationEnvironment, gathered.systemSerial,
                                           gathered.computerModel);
      std::wstring name = bySerial.empty() ? ComputerName() : WideFromText(bySerial);
      SaveOutcome outcome = SaveReportToPath(request.savePath, name, report, written);
      result.saved = outcome.Saved();
      result.savedPath = TextFromWide(written);
      if (!result.saved)
        result.saveReason = outcome.refusal != SaveRefusal::None ? TargetRefusalReason(outcome.refusal)
                                                                 : SystemMessageText(outcome.error);
    }
    if (recording && result.reportBuilt) {
      std::wstring folder = FullPathOf(request.record.folder);
      if (folder.empty()) folder = request.record.folder;
      RecordOutcome outcome = WriteMachineFolder(folder, MachineFolderFiles(recording->Recording()));
      result.recorded = outcome.Written();
      result.recordFolder = TextFromWide(folder);
      if (!result.recorded) {
        result.recordReason = RecordFailureReason(outcome, outcome.error ? SystemMessageText(outcome.error) : Text());
      }
    }
  }
  if (hold) {
    CloseHandle(static_cast<HANDLE>(hold));
    RemoveWorkFolderIfUnused(paths.workFolder);
  }
  WriteToParentConsole(QuietRunLine(request, result));
  return static_cast<int>(QuietRunStatus(result.reportBuilt, request, result.saved, result.recorded));
}

int ShowUsage(const CommandLine& request, const std::wstring& programName, bool promptAllowed) {
  Text problem = request.problem + TextFromWide(request.problemArgument);
  Text usage = UsageText(TextFromWide(programName), problem);
  // A prompt's counter of N closes it after N - 1 seconds.
  if (!WriteToParentConsole(usage) && promptAllowed)
    ShowPrompt(usage, request.mode == RunMode::kUsage ? PromptKind::Exclamation : PromptKind::Failure, "Kestrix",
               nullptr, kUsagePromptSeconds + 1);
  return static_cast<int>(request.mode == RunMode::kUsage ? ExitStatus::kDone : ExitStatus::kBadArguments);
}
