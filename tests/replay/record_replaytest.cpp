// Recording: a report built through RecordingFacts, written as a machine
// folder and replayed from it, gives the same bytes; every recorded machine
// under tests/machines is the machine recorded here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "replay/machine.h"
#include "replay/machine_writer.h"
#include "replay/recording_facts.h"
#include "replay/replay_facts.h"
#include "report/report_builder.h"
#include "tests/replay/recorded_machines.h"
#include "tests/test_paths.h"

namespace fs = std::filesystem;

namespace {

void WriteFolder(const fs::path& folder, const std::vector<MachineFolderFile>& files) {
  for (const MachineFolderFile& file : files) {
    fs::path path = folder / file.path;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
  }
}

fs::path ScratchFolder(const std::string& name) {
  fs::path folder = fs::path(KX_BINARY_DIR) / "record-test" / name;
  fs::remove_all(folder);
  return folder;
}

class RecordedAgain : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(RecordedAgain, ReplaysToTheSameReport) {
  RecordedMachine original;
  Text error;
  ASSERT_TRUE(LoadRecordedMachine(SourcePath("tests/machines/" + GetParam()), original, error)) << error;
  ReplayFacts answers(original);
  RecordingFacts recording(answers);
  const Text shown = BuildReportText(recording);

  const fs::path folder = ScratchFolder(GetParam());
  WriteFolder(folder, MachineFolderFiles(recording.Recording()));
  RecordedMachine recorded;
  ASSERT_TRUE(LoadRecordedMachine(folder.string(), recorded, error)) << error;
  ReplayFacts replay(recorded);
  EXPECT_TRUE(BuildReportText(replay) == shown) << GetParam();
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, RecordedAgain, ::testing::ValuesIn(RecordedMachineNames()),
                         MachineTestName);

TEST(Recording, KeepsOnlyWhatTheReportAskedFor) {
  RecordedMachine original;
  original.system = {{"windows_folder", "C:\\Windows\\"}, {"bits", "64"}, {"host_name", "OFFICE-HOST"}};
  original.registry["SOFTWARE\\UNREAD"] = Text("x\0", 2);
  original.registry["SOFTWARE\\READ"] = Text("y\0", 2);
  original.toolOutputs["cpu"] = "cpu output";
  original.toolOutputs["gpu"] = "never asked";
  ReplayFacts answers(original);
  RecordingFacts recording(answers);
  recording.WindowsFolder();
  recording.ToolOutput(" --cpu");
  recording.ToolOutput(" --smbios");  // printed nothing: no file
  RegistryText(recording, "Software\\Read");
  RegistryText(recording, "Software\\Missing");
  const MachineRecording& kept = recording.Recording();
  EXPECT_EQ(kept.systemOrder, std::vector<std::string>{"windows_folder"});
  EXPECT_EQ(kept.machine.toolOutputs, (std::map<std::string, Text>{{"cpu", "cpu output"}}));
  ASSERT_EQ(kept.registry.size(), 1u);
  EXPECT_EQ(kept.registry[0].path, "Software\\Read");
  const std::vector<MachineFolderFile> files = MachineFolderFiles(kept);
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files[0].path, "machine.ini");
  EXPECT_NE(files[0].bytes.find("\r\nformat=1\r\nwindows_folder=C:\\Windows\\\r\n"), Text::npos);
  // A recorded machine keeps bytes, not types: its values come back as hex.
  EXPECT_NE(files[0].bytes.find("\r\n[registry]\r\nSoftware\\Read=hex:7900\r\n"), Text::npos);
  EXPECT_EQ(files[0].bytes.find("OFFICE-HOST"), Text::npos);  // never asked
  EXPECT_EQ(files[1].path, "README.txt");
  EXPECT_EQ(files[2].path, "tool/cpu.txt");
}

// The native machine goes into machine.ini when it is known, and replays.
TEST(Recording, NativeMachineWhenKnown) {
  for (const char* native : {"ARM64", ""}) {
    RecordedMachine original;
    if (*native) original.system["native_machine"] = native;
    ReplayFacts answers(original);
    RecordingFacts recording(answers);
    recording.NativeMachineType();
    const Text ini = MachineFolderFiles(recording.Recording())[0].bytes;
    RecordedMachine again;
    Text error;
    ASSERT_TRUE(ParseMachineIni(ini, again, error)) << error;
    ReplayFacts replayed(again);
    EXPECT_EQ(replayed.NativeMachineType(), answers.NativeMachineType()) << native;
    EXPECT_EQ(ini.find("native_machine=") != Text::npos, *native != 0) << ini;
  }
}

TEST(Recording, RegistryDataKeepsTypeAndBytes) {
  const struct {
    unsigned long type;
    Text bytes;
    Text line;
  } cases[] = {
      {1, Text("Windows 10 Pro\0", 15), "sz:Windows 10 Pro"},
      {2, Text("%SystemRoot%\0", 13), "sz:%SystemRoot%"},
      {1, Text("\0", 1), "sz:"},
      {1, Text("no zero"), "hex:6e6f207a65726f"},          // not text plus one zero
      {1, Text("a\0b\0", 4), "hex:61006200"},               // a zero inside
      {1, Text("two\r\nlines\0", 11), "hex:74776f0d0a6c696e657300"},
      {4, Text("\xBF\x0B\0\0", 4), "dword:3007"},
      {4, Text("\xFF\xFF\xFF\xFF", 4), "dword:4294967295"},
      {4, Text("\x01\x02", 2), "hex:0102"},                 // a short DWORD stays as its bytes
      {3, Text(""), "hex:"},
      {7, Text("a\0\0", 3), "hex:610000"},
  };
  for (const auto& c : cases) {
    RegistryValue value;
    value.keyOpened = value.valueRead = true;
    value.type = c.type;
    value.bytes = c.bytes;
    const Text line = RegistryLineData(value);
    EXPECT_EQ(line, c.line);
    // machine.ini gives back exactly these bytes.
    RecordedMachine machine;
    Text error;
    ASSERT_TRUE(ParseMachineIni("[registry]\r\nK\\V=" + line + "\r\n", machine, error)) << error;
    EXPECT_EQ(machine.registry["K\\V"], c.bytes) << line;
  }
}

TEST(Recording, ANewerFolderFormatIsRefused) {
  RecordedMachine machine;
  Text error;
  EXPECT_TRUE(ParseMachineIni("[system]\r\nformat=1\r\n", machine, error)) << error;
  EXPECT_FALSE(ParseMachineIni("[system]\r\nformat=2\r\n", machine, error));
  EXPECT_EQ(error, "2: recorded in folder format 2, newer than this kestrix-replay reads (1)");
  EXPECT_FALSE(ParseMachineIni("[system]\r\nformat=one\r\n", machine, error));
}

// The account that ran a recording is not passed on: every recorded
// machine's " --sys" output loses its "Username" line and nothing else, and
// the report (which reads the TPM line there) replays the same.
TEST(Recording, LeavesTheUserNameOut) {
  for (const char* name : {"wine-sample", "wine-recorded", "arm64-snapdragon-laptop"}) {
    RecordedMachine original;
    Text error;
    ASSERT_TRUE(LoadRecordedMachine(SourcePath(std::string("tests/machines/") + name), original, error)) << error;
    const Text sys = original.toolOutputs["sys"];
    const size_t user = sys.find("        Username: ");
    ASSERT_NE(user, Text::npos) << name;
    ReplayFacts answers(original);
    RecordingFacts recording(answers);
    BuildReportText(recording);
    const Text kept = recording.Recording().machine.toolOutputs.at("sys");
    EXPECT_EQ(kept.find("Username"), Text::npos) << name;
    const size_t lineEnd = sys.find('\n', user) + 1;
    EXPECT_TRUE(kept == sys.substr(0, user) + sys.substr(lineEnd)) << name;
  }
  // Another option's output is kept as printed, a line of that name too.
  const Text other = "    Username: 'x'\r\n";
  EXPECT_TRUE(RecordedToolOutput(" --device", other) == other);
  EXPECT_TRUE(RecordedToolOutput(" --sys", "System:\r\n  Username: 'a b'\r\n  UBR: 0") == "System:\r\n  UBR: 0");
}
