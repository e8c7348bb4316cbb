/*
 * Decides how a start goes when nobody may see a window, and what name a WinPE report gets.
 * WindowsCanBeSeen and AsksForNoWindow produce the two flags that PlanStart takes along with the
 * parsed command line. PlanStart maps the run mode to a StartAction, and it rewrites the request
 * when a windowed start cannot be shown. IsTemplateSerial folds a serial with Folded, then tests
 * it against template lists and repetition patterns. ReportNameFromSerial relies on that test to
 * choose between "" (the computer name) and the serial followed by the model.
 */
#include "app/start_mode.h"

namespace {

// Only A to Z are mapped, so other wide characters keep their case.
wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Control characters as blanks, blanks trimmed and collapsed, ASCII letters
// in lower case: the form templates are compared in.
std::string Folded(const Text& text) {
  std::string folded;
  // A separator is only pending once something has been kept, so leading blanks vanish. It is only
  // written before the next kept character, so trailing blanks vanish and runs become one space.
  // For example, "\t To  Be \x01" becomes "to be".
  bool blank = false;
  for (char raw : text) {
    unsigned char c = static_cast<unsigned char>(raw);
    if (c < 0x20 || c == 0x7F || c == ' ') {
      blank = !folded.empty();
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  }
  return folded;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A template any identity field may hold (lower case, folded).
bool IsTemplateText(const std::string& folded) {
  // These are compared for exact equality with the folded text, so every entry must be in lower
  // case with single spaces.
  static const char* const kWhole[] = {
      "not applicable", "not available", "not defined", "not present", "not set", "(null)", "none", "n/a", "na",
      "undefined", "unknown", "unknow", "uknown", "empty", "[empty]", "default string", "default_string",
      "$(default_string)", "default", "to be filled by o.e.m.", "to be filled by o.e.m", "to be filled by oem",
      "tbd by oem", "tbd", "o.e.m.", "o.e.m", "oem", "oem_mb", "by o.e.m", "0123456789", "1234567890",
      "123456789", "invalid", "no dimm", "xxxxx", "xxxxxxxx"};
  // These are matched anywhere in the text, so "to be filled by o.e.m. serial" hits "to be
  // filled".
  static const char* const kContained[] = {"to be filled", "default string", "filled by o.e.m", "tbd by oem"};
  // An empty folded text held nothing but blanks and control characters.
  if (folded.empty()) return true;
  for (const char* whole : kWhole)
    if (folded == whole) return true;
  for (const char* part : kContained)
    if (folded.find(part) != std::string::npos) return true;
  bool letterOrDigit = false;
  // Bytes with the high bit set count as letters, so a GBK text is not mistaken for punctuation. A
  // text like ".........." has no letter or digit and counts as a template.
  for (char c : folded) letterOrDigit = letterOrDigit || IsAsciiDigit(c) || IsAsciiLetter(c) || (c & 0x80);
  return !letterOrDigit;
}

}  // namespace

bool WindowsCanBeSeen(bool stationVisible, unsigned long sessionId, unsigned osMajorVersion) {
  if (!stationVisible) return false;
  // Below major version 6, session 0 can be the console user's, so it is only ruled out from
  // version 6 on.
  return !(sessionId == 0 && osMajorVersion >= 6);
}

bool AsksForNoWindow(const std::vector<std::wstring>& arguments) {
  for (const std::wstring& argument : arguments) {
    size_t start = 0;
    while (start < argument.size() && start < 2 && (argument[start] == L'/' || argument[start] == L'-')) ++start;
    if (start == 0) continue;
    std::wstring name;
    // The name ends at ':' or '='. It is then compared exactly, so "/save:C:\r" matches and
    // "/saver" does not.
    for (size_t i = start; i < argument.size() && argument[i] != L':' && argument[i] != L'='; ++i)
      name += LowerAscii(argument[i]);
    if (name == L"save" || name == L"quiet") return true;
  }
  return false;
}

StartPlan PlanStart(const CommandLine& request, bool windowsCanBeSeen, bool asksForNoWindow) {
  StartPlan plan;
  plan.request = request;
  switch (request.mode) {
    case RunMode::kQuiet:
      plan.action = StartAction::kQuiet;
      break;
    case RunMode::kUsage:
    case RunMode::kBadArguments:
      // A prompt appears only where it can be seen and no /save or /quiet was named. A broken
      // "/save" therefore only reaches the console.
      plan.action = windowsCanBeSeen && !asksForNoWindow ? StartAction::kUsagePrompt : StartAction::kUsageOnConsole;
      break;
    case RunMode::kWindow:
      if (windowsCanBeSeen) {
        plan.action = StartAction::kWindow;
      } else if (request.record.asked) {
        // /record FOLDER where nobody sees the window: as with /quiet.
        plan.action = StartAction::kQuiet;
        // The mode is rewritten so that the request as run agrees with the action, while the
        // record folder is kept.
        plan.request.mode = RunMode::kQuiet;
      } else {
        plan.action = StartAction::kUsageOnConsole;
        // The request is reset before it is marked as bad arguments, and the problem text gives
        // the usage its reason.
        plan.request = CommandLine();
        plan.request.mode = RunMode::kBadArguments;
        plan.request.problem = "没有人能看到窗口（非交互会话），请用 /save 或 /record … /quiet";
      }
      break;
  }
  return plan;
}

bool IsTemplateSerial(const Text& serial) {
  std::string folded = Folded(serial);
  if (IsTemplateText(folded)) return true;
  static const char* const kSerialWhole[] = {"system serial number", "base board serial number",
                                             "chassis serial number", "serial number", "no asset information",
                                             "mb serial number", "serial"};
  for (const char* whole : kSerialWhole)
    if (folded == whole) return true;
  // SerNum0, SerNum1 ...
  if (folded.compare(0, 6, "sernum") == 0) {
    bool digits = folded.size() > 6;
    for (size_t i = 6; i < folded.size(); ++i) digits = digits && IsAsciiDigit(folded[i]);
    if (digits) return true;
  }
  // All zeros, all F, all x; one character in 80% of a text of 8 or more.
  bool allZero = true, allF = true, allX = true;
  int counts[256] = {};
  int most = 0;
  for (char c : folded) {
    // Spaces are ignored here, so "0000 0000" counts as all zeros. The folded text is not empty at
    // this point and has no outer blanks.
    allZero = allZero && (c == '0' || c == ' ');
    allF = allF && (c == 'f' || c == ' ');
    allX = allX && (c == 'x' || c == ' ');
    int n = ++counts[static_cast<unsigned char>(c)];
    if (n > most) most = n;
  }
  if (allZero || allF || allX) return true;
  // This is an integer form of "at least 80%". "AAAAAAAAAB" gives 9*5=45 >= 40, so it is a
  // template. "AAAAAAB1" gives 30 < 32, so it is not.
  if (folded.size() >= 8 && most * 5 >= static_cast<int>(folded.size()) * 4) return true;
  // A run of 8 or more ascending digits (12345678, 0123456789).
  int run = 1;
  for (size_t i = 1; i < folded.size(); ++i) {
    // The run grows only while each digit is one more than the one before. "SN12345678" reaches 8
    // at its last digit, while "1234567" stops at 7.
    run = IsAsciiDigit(folded[i]) && IsAsciiDigit(folded[i - 1]) && folded[i] == folded[i - 1] + 1 ? run + 1 : 1;
    if (run >= 8) return true;
  }
  return false;
}

Text ReportNameFromSerial(bool preinstallationEnvironment, const Text& systemSerial, const Text& computerModel) {
  // "" makes the caller name the report after the computer.
  if (!preinstallationEnvironment || IsTemplateSerial(systemSerial)) return Text();
  Text name = TrimBlanks(systemSerial);
  Text model = TrimBlanks(computerModel);
  // An empty or template model adds nothing, so the name is the serial alone.
  if (IsTemplateText(Folded(model))) return name;
  // A model name of firmware can be long; a file name stays readable. The
  // cut never splits a double-byte character.
  const size_t kModelLimit = 60;
  size_t end = 0;
  while (end < model.size()) {
    // A byte of 0x81 or above that has a byte after it is read as a double-byte lead and advances
    // by 2. The loop stops before the total passes 60. For "X" followed by 40 pairs, the cut falls
    // at 59 bytes.
    size_t width = static_cast<unsigned char>(model[end]) >= 0x81 && end + 1 < model.size() ? 2 : 1;
    if (end + width > kModelLimit) break;
    end += width;
  }
  // The cut can end on a blank, so the kept part is trimmed again.
  return name + " " + TrimBlanks(model.substr(0, end));
}
