// Golden reports: every recorded machine under tests/machines/NAME is
// replayed and its report compared byte for byte with NAME/expected.txt (the
// GBK bytes of the text box).
//
// When a probe changes what a machine's report should say, rewrite the
// expected files and read the difference before committing it:
//   KX_UPDATE_GOLDEN=1 build/host/bin/kx_tests --gtest_filter='Golden*'
//   git diff tests/machines
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "base/text.h"
#include "tests/replay/recorded_machines.h"
#include "tests/test_paths.h"

namespace fs = std::filesystem;

namespace {

fs::path MachinesFolder() { return fs::path(SourcePath("tests/machines")); }

bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return true;
}

// For failure messages only: GBK bytes shown as UTF-8 ('?' where not GBK).
std::string Readable(const std::string& gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return gbk;
  std::string in = gbk, out;
  char* source = &in[0];
  size_t left = in.size();
  while (left > 0) {
    char chunk[1024];
    char* target = chunk;
    size_t room = sizeof chunk;
    size_t result = iconv(cd, &source, &left, &target, &room);
    out.append(chunk, sizeof chunk - room);
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      out += '?';
      ++source;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

// "line N: expected ... / actual ..." for the first line that differs.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  TextList want = SplitText(expected, "\n");
  TextList got = SplitText(actual, "\n");
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    std::string a = i < want.size() ? want[i] : "<no line>";
    std::string b = i < got.size() ? got[i] : "<no line>";
    if (a != b)
      return "first difference at line " + std::to_string(i + 1) + "\n  expected: " + Readable(a) +
             "\n  actual:   " + Readable(b);
  }
  return "the texts differ only in their line ends";
}

class GoldenReport : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(GoldenReport, MatchesExpectedBytes) {
  const fs::path folder = MachinesFolder() / GetParam();
  RecordedMachine machine;
  Text error;
  ASSERT_TRUE(LoadRecordedMachine(folder.string(), machine, error)) << error;
  const Text report = ReplayReport(machine);
  const fs::path expectedPath = folder / "expected.txt";

  const char* update = std::getenv("KX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(expectedPath, std::ios::binary | std::ios::trunc) << report;
    std::string written;
    ASSERT_TRUE(ReadBytes(expectedPath, written) && written == report) << expectedPath;
    return;
  }
  std::string expected;
  ASSERT_TRUE(ReadBytes(expectedPath, expected))
      << expectedPath << " is missing; write it with KX_UPDATE_GOLDEN=1";
  EXPECT_TRUE(report == expected) << GetParam() << ": " << FirstDifference(expected, report)
                                  << "\n(KX_UPDATE_GOLDEN=1 rewrites the expected reports)";
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenReport, ::testing::ValuesIn(RecordedMachineNames()),
                         MachineTestName);

// The golden machines must exist: an empty or mistyped folder would make the
// suite above pass without comparing anything.
TEST(GoldenMachines, FolderHoldsRecordedMachines) {
  EXPECT_FALSE(RecordedMachineNames().empty()) << MachinesFolder();
}
