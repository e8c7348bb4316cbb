#include "probes/platform/devices_scan.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"
#include "probes/platform/testdata/replay_fixture.h"

using fixtures::Lines;

namespace {

TEST(ProbeAudioDevices, NamesOnceInOutputOrder) {
  fixtures::ToolMachine machine;
  machine.Tool("audio", fixtures::ToolHeader() +
                            Lines({"    Audio:", "        0:",
                                   "            Name: '扬声器 (Realtek(R) Audio)'",
                                   "            ID: '{0.0.0.00000000}.{a1}'", "        1:",
                                   "            Name: 'Speakers (USB Audio)'", "        2:",
                                   "            Name: '扬声器 (Realtek(R) Audio)'", "        3:",
                                   "            Name: 'speakers (usb audio)'", "        4:",
                                   "            Name: ''", "        Sound Cards:", "            - Device:",
                                   "                Name: 'Realtek High Definition Audio'"}));
  TextList names = {"stale"};
  ProbeAudioDevices(machine.facts, names);
  // The sound cards' deeper "Name: " lines end in the same twelve blanks
  // and are listed too.
  EXPECT_EQ(names, (TextList{"扬声器 (Realtek(R) Audio)", "Speakers (USB Audio)", "speakers (usb audio)",
                             "", "Realtek High Definition Audio"}));
}

TEST(ProbeAudioDevices, NoDevicesEmptiesTheList) {
  fixtures::ToolMachine machine;
  TextList names = {"stale"};
  ProbeAudioDevices(machine.facts, names);
  EXPECT_TRUE(names.empty());
  machine.Tool("audio", fixtures::Fixture("wine-audio.txt"));
  names = {"stale"};
  ProbeAudioDevices(machine.facts, names);
  EXPECT_TRUE(names.empty());
}

TEST(ReadDeviceTree, QuotesDeletedThenMatched) {
  fixtures::ToolMachine machine;
  machine.Tool("device", fixtures::ToolHeader() +
                             Lines({"    Device Tree:", "        - Device:",
                                    "            HWID: 'ACPI\\VEN_INTC&DEV_1055'",
                                    "            Name: 'Intel(R) Fingerprint'",
                                    "            HWID List: [ 'ACPI\\VEN_INTC&DEV_1055', 'ACPI\\INTC1055' ]"}));
  Text tree = ReadDeviceTree(machine.facts);
  EXPECT_EQ(tree.find('\''), Text::npos);
  EXPECT_EQ(CountHardwareIdMatches("ACPI\\VEN_INTC&DEV_1055", tree), 1);
  EXPECT_EQ(CountHardwareIdMatches("ACPI\\INTC1055", tree), 0);  // only "HWID: " lines count
}

}  // namespace
