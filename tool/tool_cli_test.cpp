#include "tool/tool_cli.h"

#include <gtest/gtest.h>

namespace {

Text g_calls;

int First(const Text& argument, YamlWriter& writer) {
  g_calls += "first(" + argument + ")";
  AddYamlChild(writer.root, "First");
  return 0;
}
int Second(const Text& argument, YamlWriter& writer) {
  g_calls += "second(" + argument + ")";
  AddYamlChild(writer.root, "Second");
  return 0;
}

const ToolOption kTable[] = {
    {"first", nullptr, "the first section", First, "first-file"},
    {"first-file", "FILE", "a file for --first", nullptr, nullptr},
    {"second", "CLASS", "the second section", Second, nullptr},
};

int RunLine(const TextList& args, Text& out, Text& err) {
  g_calls.clear();
  YamlWriter writer;
  return RunToolCommandLine(args, kTable, 3, writer, out, err);
}

}  // namespace

TEST(ToolCommandLine, OptionsIgnoreCaseAndRunInTableOrder) {
  Text out, err;
  EXPECT_EQ(RunLine({"--SECOND=03,02", "/First"}, out, err), 0);
  EXPECT_EQ(g_calls, "first()second(03,02)");
  EXPECT_EQ(out, "---\r\nTarnbiosinfo:\r\n    First: ~\r\n    Second: ~\r\n");
  EXPECT_EQ(err, "");
}

TEST(ToolCommandLine, SettingReachesItsOptionAndRunsItAlone) {
  Text out, err;
  EXPECT_EQ(RunLine({"--first", "--First-File=C:\\t.bin"}, out, err), 0);
  EXPECT_EQ(g_calls, "first(C:\\t.bin)");
  EXPECT_EQ(RunLine({"--first-file=x=y"}, out, err), 0);
  EXPECT_EQ(g_calls, "first(x=y)");
}

TEST(ToolCommandLine, UnknownOptionsFailWithOneLine) {
  for (const TextList& args : {TextList{"--bogus"}, TextList{"--first", "plain"},
                               TextList{"--"}, TextList{"-first"}, TextList{"--firstx"}}) {
    Text out, err;
    EXPECT_EQ(RunLine(args, out, err), 1) << args.back();
    EXPECT_EQ(out, "");
    EXPECT_EQ(g_calls, "");
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.find("Unknown option"), Text::npos);
    EXPECT_EQ(err.find("\r\n"), err.size() - 2);
  }
}

TEST(ToolCommandLine, HelpListsEveryOption) {
  for (const TextList& args : {TextList{"--help"}, TextList{"/HELP"}, TextList{}}) {
    Text out, err;
    EXPECT_EQ(RunLine(args, out, err), 0);
    EXPECT_EQ(g_calls, "");
    EXPECT_NE(out.find("--first-file=FILE"), Text::npos);
    EXPECT_NE(out.find("--second=CLASS"), Text::npos);
    EXPECT_NE(out.find("--help"), Text::npos);
  }
}
