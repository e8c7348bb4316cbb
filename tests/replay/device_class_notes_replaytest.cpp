// The AI, fingerprint and face notes of hardware that only its setup class or
// its sensor-camera interface names (the recorded machines tool2-unlisted-*,
// tool2-hello-face-software, tool2-win81-unlisted): the notes come from those
// keys of the device tree, only on the Windows 10 family.
#include <gtest/gtest.h>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "base/text.h"
#include "tests/test_paths.h"

namespace {

const char kFingerprintNote[] = "  指纹识别硬件: 支持";
const char kFaceNote[] = "  面部识别硬件: 支持";
const char kAiNote[] = " [支持AI人工智能]";

RecordedMachine Machine(const std::string& name) {
  RecordedMachine machine;
  Text error;
  EXPECT_TRUE(LoadRecordedMachine(SourcePath("tests/machines/" + name), machine, error)) << error;
  return machine;
}

// "fingerprint", "face" or "" for the biometric note, then " ai" when the AI
// note shows.
Text Notes(RecordedMachine machine) {
  Text report = ReplayReport(machine);
  Text notes = report.find(kFingerprintNote) != Text::npos ? "fingerprint"
               : report.find(kFaceNote) != Text::npos      ? "face"
                                                            : "";
  if (report.find(kAiNote) != Text::npos) notes += " ai";
  return notes;
}

// The device tree without the lines of one key, at any depth.
Text WithoutKey(const Text& tree, const Text& key) {
  Text out;
  for (const Text& line : SplitText(tree, "\r\n"))
    if (TrimBlanks(line).compare(0, key.size() + 1, key + ":") != 0) out += line + "\r\n";
  return out;
}

}  // namespace

TEST(DeviceClassNotes, ClassesAndSensorCamerasGiveTheNotes) {
  struct Case {
    const char* machine;
    const char* notes;
  } cases[] = {
      {"tool2-unlisted-face-npu", "face ai"},
      {"tool2-unlisted-fingerprint", "fingerprint"},
      {"tool2-hello-face-software", ""},
      {"tool2-win81-unlisted", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Notes(Machine(c.machine)), c.notes) << c.machine;
}

TEST(DeviceClassNotes, OnlyOnTheWindows10Family) {
  struct Case {
    const char* ntdll;
    const char* notes;
  } cases[] = {
      {"6.1.7601.24545 (win7sp1_ldr_escrow.200102-1707)", ""},
      {"6.2.9200.16384 (win8_rtm.120725-1247)", ""},
      {"6.3.9600.20144 (winblue_ltsb_escrow.210903-1700)", ""},
      {"10.0.10240.16384 (th1.150709-1700)", "face ai"},
      {"10.0.26100.4061 (WinBuild.160101.0800)", "face ai"},
  };
  for (const char* name : {"tool2-unlisted-face-npu", "tool2-win81-unlisted"}) {
    for (const Case& c : cases) {
      RecordedMachine machine = Machine(name);
      machine.system["ntdll_version"] = c.ntdll;
      // The Windows 8.1 machine has a fingerprint reader too, which wins
      // over the face camera once the tree is scanned.
      Text expected = c.notes;
      if (Text(name) == "tool2-win81-unlisted" && !expected.empty()) expected = "fingerprint ai";
      EXPECT_EQ(Notes(machine), expected) << name << " " << c.ntdll;
    }
  }
}

TEST(DeviceClassNotes, WithoutTheNewKeysTheListsAloneDecide) {
  // The same trees as an older tool printed them: the IDs are in none of the
  // lists, so no note; the class name ("Device Class") decides nothing.
  for (const char* name : {"tool2-unlisted-face-npu", "tool2-unlisted-fingerprint"}) {
    RecordedMachine machine = Machine(name);
    Text& tree = machine.toolOutputs["device"];
    ASSERT_NE(tree.find("Class GUID: "), Text::npos) << name;
    tree = WithoutKey(WithoutKey(tree, "Class GUID"), "Sensor Camera");
    EXPECT_EQ(Notes(machine), "") << name;
  }
  // Each key alone brings back its own notes.
  RecordedMachine guidsOnly = Machine("tool2-unlisted-face-npu");
  guidsOnly.toolOutputs["device"] = WithoutKey(guidsOnly.toolOutputs["device"], "Sensor Camera");
  EXPECT_EQ(Notes(guidsOnly), " ai");
  RecordedMachine cameraOnly = Machine("tool2-unlisted-face-npu");
  cameraOnly.toolOutputs["device"] = WithoutKey(cameraOnly.toolOutputs["device"], "Class GUID");
  EXPECT_EQ(Notes(cameraOnly), "face");
}
