// kestrix-replay as a user runs it: output bytes, --utf8, errors and exit
// status. The tests run the built program on folders they make.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "tests/test_paths.h"

namespace fs = std::filesystem;

namespace {

// status is -1 when the shell did not exit normally, for example when it was killed by a signal.
struct ReplayRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // POSIX shell single quoting: each ' becomes '\'', so it's is passed as 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

fs::path Scratch(const std::string& name) {
  fs::path path = fs::path(BuildPath("replay-cli-test")) / name;
  // Each test gets an emptied folder under the build tree, so files left by earlier runs cannot
  // change its result.
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

ReplayRun RunReplay(const std::string& arguments) {
  // The logs folder is emptied on every call, so out and err hold only this run's output.
  fs::path logs = Scratch("logs");
  // arguments are pasted into the shell command as they are, so callers must quote each path
  // themselves.
  std::string command = Quoted(BuildPath("bin/kestrix-replay")) + " " + arguments + " >" +
                        Quoted((logs / "out").string()) + " 2>" + Quoted((logs / "err").string());
  ReplayRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(logs / "out");
  run.err = ReadFile(logs / "err");
  return run;
}

std::string Utf8Of(const std::string& gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  // A GBK character of one or two bytes becomes at most three UTF-8 bytes, so three bytes per
  // input byte plus a little always suffice.
  std::string in = gbk, out(gbk.size() * 3 + 8, '\0');
  char* source = &in[0];
  char* target = &out[0];
  size_t sourceLeft = in.size(), targetLeft = out.size();
  iconv(cd, &source, &sourceLeft, &target, &targetLeft);
  iconv_close(cd);
  out.resize(out.size() - targetLeft);
  return out;
}

bool IsOneLine(const std::string& text) {
  // True only when the text ends in its single newline; an empty text is false.
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

}  // namespace

TEST(ReplayCommand, MissingFolderIsExitTwoWithOneLine) {
  fs::path missing = Scratch("missing") / "nowhere";
  ReplayRun run = RunReplay(Quoted(missing.string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find(missing.string()), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(ReplayCommand, UnparsableLineNamesFileAndLine) {
  fs::path folder = Scratch("broken");
  // The third line, memory_mib=lots, is the unparsable one, hence the ":3:" sought in the error.
  WriteFile(folder / "machine.ini", "[system]\r\nbits=64\r\nmemory_mib=lots\r\n");
  ReplayRun run = RunReplay(Quoted(folder.string()) + " --utf8");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find((folder / "machine.ini").string() + ":3:"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(ReplayCommand, MachineIniThatIsNoFileIsAnError) {
  fs::path folder = Scratch("ini-folder");
  // A folder carries the name machine.ini, so loading must report it rather than read it.
  fs::create_directories(folder / "machine.ini");
  ReplayRun run = RunReplay(Quoted(folder.string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("machine.ini"), std::string::npos) << run.err;
}

TEST(ReplayCommand, WrongArgumentsAreExitTwo) {
  EXPECT_EQ(RunReplay("").status, 2);
  fs::path folder = Scratch("args");
  // A second folder argument is refused with the usage message.
  EXPECT_EQ(RunReplay(Quoted(folder.string()) + " " + Quoted(folder.string())).status, 2);
}

TEST(ReplayCommand, PrintsTheTextBoxBytesAndTheirUtf8Form) {
  fs::path folder = Scratch("nothing-recorded");
  ReplayRun gbk = RunReplay(Quoted(folder.string()));
  ASSERT_EQ(gbk.status, 0) << gbk.err;
  EXPECT_EQ(gbk.err, "");
  RecordedMachine machine;
  // An empty folder yields the same report as a default-constructed RecordedMachine.
  EXPECT_EQ(gbk.out, ReplayReport(machine));
  EXPECT_EQ(gbk.out.rfind("系统名称: ", 0), 0u);

  ReplayRun utf8 = RunReplay(Quoted(folder.string()) + " --utf8");
  ASSERT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.out.rfind("\xE7\xB3\xBB\xE7\xBB\x9F\xE5\x90\x8D\xE7\xA7\xB0: ", 0), 0u);  // 系统名称
  EXPECT_EQ(utf8.out, Utf8Of(gbk.out));
}

TEST(ReplayFolder, ReadsToolOutputsAndCommands) {
  fs::path folder = Scratch("outputs");
  WriteFile(folder / "tool" / "smbios.txt", "---\r\nSMBIOS: ~\r\n");
  // The embedded zero byte must survive, so tool outputs are held as raw bytes.
  WriteFile(folder / "tool" / "pci-03.txt", std::string("a\0b", 3));
  WriteFile(folder / "tool" / "notes.md", "ignored");
  WriteFile(folder / "commands" / "bcdedit.txt", "path \\EFI\\x.efi\r\n");
  RecordedMachine machine;
  Text error;
  ASSERT_TRUE(LoadRecordedMachine(folder.string(), machine, error)) << error;
  EXPECT_EQ(machine.toolOutputs["smbios"], "---\r\nSMBIOS: ~\r\n");
  EXPECT_EQ(machine.toolOutputs["pci-03"], std::string("a\0b", 3));
  // Outputs are keyed by file name without .txt, and a .md file produces no entry at all.
  EXPECT_EQ(machine.toolOutputs.count("notes"), 0u);
  EXPECT_EQ(machine.commandOutputs["bcdedit"], "path \\EFI\\x.efi\r\n");
  // A folder without machine.ini still loads, with no system values.
  EXPECT_TRUE(machine.system.empty());
}
