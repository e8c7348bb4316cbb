/*
 * Table-driven tests of start_mode's pure functions: window visibility, detection of a no-window
 * request, start planning, template serials and WinPE report names. The planning cases run
 * ParseCommandLine on the arguments and pass AsksForNoWindow of the same arguments to PlanStart.
 * Each table row is checked in a loop, and the failing input is printed or traced.
 */
#include "app/start_mode.h"

#include <gtest/gtest.h>

namespace {

TEST(StartMode, WindowsAreSeenOnAVisibleStationOutsideSessionZero) {
  const struct {
    bool visible;
    unsigned long session;
    unsigned major;
    bool seen;
  } cases[] = {
      {true, 1, 10, true},    // a user's desktop
      {true, 0, 10, false},   // a scheduled task or deployment tool as SYSTEM
      {false, 0, 10, false},  // a service's own window station
      {false, 2, 10, false},  // a non-interactive station in a user's session
      {true, 0, 5, true},     // Windows XP: the first user's session is session 0
  };
  for (const auto& c : cases) {
    // Visibility and session are streamed so that the failing row can be identified.
    EXPECT_EQ(WindowsCanBeSeen(c.visible, c.session, c.major), c.seen) << c.visible << " " << c.session;
  }
}

TEST(StartMode, SaveOrQuietInAnySpellingAsksForNoWindow) {
  const struct {
    std::vector<std::wstring> arguments;
    bool noWindow;
  } cases[] = {
      {{L"/save"}, true},
      {{L"/save:C:\\r"}, true},
      {{L"--save", L"C:\\r"}, true},
      {{L"-QUIET"}, true},
      {{L"/quiet=1"}, true},
      {{L"/record", L"x", L"/Save"}, true},
      {{}, false},
      {{L"/bogus"}, false},
      {{L"/silent"}, false},
      {{L"save"}, false},  // a stray word, no switch
      {{L"/saver"}, false},
      {{L"/record", L"D:\\save"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsksForNoWindow(c.arguments), c.noWindow)
        << (c.arguments.empty() ? "(none)" : std::string(c.arguments.back().begin(), c.arguments.back().end()));
  }
}

// Both the action and the mode of the request as run are checked. For a bogus or missing argument
// where nobody sees, the mode is rewritten; for /? it stays kUsage.
TEST(StartMode, NothingWaitsWhereNobodyCanAnswer) {
  const struct {
    std::vector<std::wstring> arguments;
    bool seen;
    StartAction action;
    RunMode mode;  // of the request as it is run
  } cases[] = {
      {{}, true, StartAction::kWindow, RunMode::kWindow},
      {{}, false, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"/record", L"pc"}, true, StartAction::kWindow, RunMode::kWindow},
      {{L"/record", L"pc"}, false, StartAction::kQuiet, RunMode::kQuiet},
      {{L"/save", L"r.txt"}, true, StartAction::kQuiet, RunMode::kQuiet},
      {{L"/save", L"r.txt"}, false, StartAction::kQuiet, RunMode::kQuiet},
      {{L"/bogus"}, true, StartAction::kUsagePrompt, RunMode::kBadArguments},
      {{L"/bogus"}, false, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"/?"}, true, StartAction::kUsagePrompt, RunMode::kUsage},
      {{L"/?"}, false, StartAction::kUsageOnConsole, RunMode::kUsage},
      // A broken /save or /quiet shows no prompt even where it could be seen.
      {{L"/save"}, true, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"/save", L"/quiet"}, true, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"/save:C:\\r"}, true, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"--save", L"C:\\r"}, true, StartAction::kUsageOnConsole, RunMode::kBadArguments},
      {{L"/quiet"}, true, StartAction::kUsageOnConsole, RunMode::kBadArguments},
  };
  for (const auto& c : cases) {
    // Two traces mark each failure with the first argument and whether the window is seen.
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)")
                                     : std::string(c.arguments[0].begin(), c.arguments[0].end()));
    SCOPED_TRACE(c.seen ? "seen" : "unseen");
    // The no-window flag comes from the same arguments, just as a real start computes it.
    StartPlan plan = PlanStart(ParseCommandLine(c.arguments), c.seen, AsksForNoWindow(c.arguments));
    EXPECT_EQ(plan.action, c.action);
    EXPECT_EQ(plan.request.mode, c.mode);
  }
  // /record alone where nobody sees it keeps its folder.
  StartPlan recorded = PlanStart(ParseCommandLine({L"/record", L"D:\\pc"}), false, false);
  EXPECT_TRUE(recorded.request.record.asked);
  EXPECT_TRUE(recorded.request.record.folder == L"D:\\pc");
  EXPECT_FALSE(recorded.request.save);
  // A start with nothing to do says why in its usage.
  EXPECT_FALSE(PlanStart(ParseCommandLine({}), false, false).request.problem.empty());
}

// Several templates are caught only by the patterns. "\t\x01 " folds to empty, "SN12345678" holds
// an ascending run of 8, "AAAAAAAAAB" is 90% one letter, and "0000 0000" is zeros with a space.
TEST(StartMode, TemplateSerials) {
  const char* const templates[] = {
      "", "   ", "System Serial Number", "SYSTEM SERIAL NUMBER", "To Be Filled By O.E.M.", "Default string",
      "Chassis Serial Number", "Base Board Serial Number", "SerNum0", "SerNum12", "0", "00000000",
      "0000 0000", "FFFFFFFF", "xxxxxxxx", "123456789", "0123456789", "SN12345678", "AAAAAAAA",
      "AAAAAAAAAB", "None", "N/A", "Not Applicable", "No Asset Information", "..........", "\t\x01 ",
      "To be filled by O.E.M. serial"};
  for (const char* serial : templates) EXPECT_TRUE(IsTemplateSerial(serial)) << serial;
  // Each of these misses a pattern narrowly. "AAAAAAB1" is 75% one letter, "1234567" and
  // "0F00AB1234567" hold ascending runs of only 7, and "SerNumX" has no digits after "sernum".
  const char* const real[] = {"PF3XYZ12", "5CG8251ABC", "CZC1234ABC", "R9-0AB12C", "VMware-56 4d 12 34",
                              "0F00AB1234567", "AAAAAAB1", "1234567", "SerNumX"};
  for (const char* serial : real) EXPECT_FALSE(IsTemplateSerial(serial)) << serial;
}

// Outside WinPE, and for template serials, the expected name is "". The serial is trimmed, and a
// template model leaves only the serial.
TEST(StartMode, WinPeReportsAreNamedBySerialAndModel) {
  const struct {
    bool winpe;
    const char* serial;
    const char* model;
    const char* name;  // "": the computer name
  } cases[] = {
      {false, "PF3XYZ12", "ThinkPad T480", ""},
      {true, "PF3XYZ12", "ThinkPad T480", "PF3XYZ12 ThinkPad T480"},
      {true, "  5CG8251ABC ", "", "5CG8251ABC"},
      {true, "5CG8251ABC", "To Be Filled By O.E.M.", "5CG8251ABC"},
      {true, "System Serial Number", "OptiPlex 7050", ""},
      {true, "", "OptiPlex 7050", ""},
      {true, "Default string", "", ""},
      {true, "0000000000", "OptiPlex 7050", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportNameFromSerial(c.winpe, c.serial, c.model), Text(c.name)) << c.serial;
  }
  // A long model is cut, never inside a double-byte character.
  EXPECT_EQ(ReportNameFromSerial(true, "AB12CD34", std::string(100, 'M')).size(), 8u + 1u + 60u);
  Text chinese;
  for (int i = 0; i < 40; ++i) chinese += "\xC1\xAA";  // GBK double-byte characters
  Text cut = ReportNameFromSerial(true, "AB12CD34", "X" + chinese);
  // "X" takes 1 byte and 29 pairs bring it to 59. The 30th pair would reach 61, so the cut stops
  // at 59 rather than splitting a pair.
  EXPECT_EQ(cut.size(), 8u + 1u + 59u);
}

}  // namespace
