// The device options on a real Windows API (Wine): each runs, answers 0 and
// prints a well-formed section, an empty one included, whatever interfaces
// the system lacks.
#include <windows.h>

#include <gtest/gtest.h>

#include "tool/options.h"
#include "tool/tool_cli.h"
#include "tool/yaml_writer.h"

namespace {

// Every line ends in CR LF, is indented in steps of four blanks, holds a
// key, a colon, and either nothing, one blank and a value, or " ~"; list
// rows start with "- "; a value line is never deeper than one step below
// the node line above it.
void ExpectWellFormed(const Text& document) {
  ASSERT_GE(document.size(), 2u);
  ASSERT_EQ(document.substr(document.size() - 2), "\r\n");
  size_t pos = 0;
  int line = 0;
  int previousDepth = -1;
  bool previousOpens = true;
  while (pos < document.size()) {
    size_t end = document.find("\r\n", pos);
    ASSERT_NE(end, Text::npos) << "line " << line << " does not end in CR LF";
    Text text = document.substr(pos, end - pos);
    pos = end + 2;
    ++line;
    if (line == 1) {
      EXPECT_EQ(text, "---");
      continue;
    }
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find('\n'), Text::npos);
    EXPECT_EQ(text.find('\r'), Text::npos);
    size_t blanks = text.find_first_not_of(' ');
    ASSERT_NE(blanks, Text::npos);
    EXPECT_EQ(blanks % 4, 0u);
    int depth = static_cast<int>(blanks / 4);
    Text body = text.substr(blanks);
    if (body.compare(0, 2, "- ") == 0) body = body.substr(2);
    size_t colon = body.find(':');
    ASSERT_NE(colon, Text::npos);
    ASSERT_GT(colon, 0u);
    Text rest = body.substr(colon + 1);
    EXPECT_TRUE(rest.empty() || rest[0] == ' ');
    if (previousDepth >= 0) {
      EXPECT_LE(depth, previousDepth + (previousOpens ? 1 : 0));
    }
    previousDepth = depth;
    previousOpens = rest.empty();
  }
}

struct DeviceOption {
  const char* name;
  OptionHandler handler;
  const char* argument;
  const char* section;  // the section line the option prints
};

const DeviceOption kOptions[] = {
    {"pci=03", RunPciOption, "03", "    PCI"},
    {"pci=02", RunPciOption, "02", "    PCI"},
    {"pci", RunPciOption, "", "    PCI"},
    {"gpu", RunGpuOption, "", "    GPU"},
    {"disk", RunDiskOption, "NO-SMART,HD", "    Disks"},
    {"battery", RunBatteryOption, "", "    Battery:\r\n"},
    {"audio", RunAudioOption, "", "    Audio:\r\n"},
    {"device", RunDeviceOption, "", "    Device Tree"},
    {"health", RunHealthOption, "", "    Health"},
};

}  // namespace

TEST(DeviceOptions, EachRunsAndPrintsAWellFormedSection) {
  for (const DeviceOption& option : kOptions) {
    SCOPED_TRACE(option.name);
    YamlWriter writer;
    EXPECT_EQ(option.handler(option.argument, writer), 0);
    Text document = FormatYamlDocument(writer);
    ExpectWellFormed(document);
    EXPECT_NE(document.find(Text("\r\n") + option.section), Text::npos) << document;
  }
}

TEST(DeviceOptions, BatteryAlwaysTellsItsStatus) {
  YamlWriter writer;
  ASSERT_EQ(RunBatteryOption("", writer), 0);
  Text document = FormatYamlDocument(writer);
  EXPECT_NE(document.find("\r\n        Battery Status: '"), Text::npos) << document;
  EXPECT_NE(document.find("\r\n        AC Power: '"), Text::npos) << document;
  // Wine has no battery: the status says so and no BAT node follows.
  SYSTEM_POWER_STATUS status = {};
  if (GetSystemPowerStatus(&status) && (status.BatteryFlag & 128)) {
    EXPECT_NE(document.find("Battery Status: 'NO BATTERY'"), Text::npos);
    EXPECT_EQ(document.find("        BAT"), Text::npos);
  }
}

TEST(DeviceOptions, PciFilterOnlyNarrowsTheList) {
  // Whatever the machine shows, the functions of class 03 are among all
  // functions, and a class no device has lists none.
  auto count = [](const Text& argument) {
    YamlWriter writer;
    RunPciOption(argument, writer);
    Text document = FormatYamlDocument(writer);
    size_t n = 0;
    for (size_t at = document.find("        - Device:"); at != Text::npos;
         at = document.find("        - Device:", at + 1))
      ++n;
    return n;
  };
  EXPECT_LE(count("03"), count(""));
  EXPECT_EQ(count("FE"), 0u);
}
