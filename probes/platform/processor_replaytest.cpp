#include "probes/platform/processor.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"
#include "probes/platform/testdata/replay_fixture.h"

namespace {

TEST(ReadCpuOutput, DeletesQuotesOnlyAndKeepsBlankRuns) {
  fixtures::ToolMachine machine;
  machine.Tool("cpu", fixtures::Fixture("wine-cpu.txt"));
  Text cpu = ReadCpuOutput(machine.facts);
  EXPECT_EQ(cpu, ReplaceText(fixtures::Fixture("wine-cpu.txt"), "'", ""));
  EXPECT_NE(cpu.find("            Brand: Oxide Virtual Turin-like Processor             \r\n"),
            Text::npos);
}

TEST(ProcessorBrand, RecordedBrandBytesAreCleaned) {
  struct Case {
    const char* recorded;  // nullptr: no cpu_brand line
    Text expected;
  } cases[] = {
      {"       12th Gen Intel(R) Core(TM) i7-12700H", "12th Gen Intel(R) Core(TM) i7-12700H"},
      {"AMD Ryzen 9 7950X 16-Core Processor            ", "AMD Ryzen 9 7950X 16-Core Processor"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    if (c.recorded) machine.System("cpu_brand", c.recorded);
    EXPECT_EQ(ProcessorBrand(machine.facts), c.expected);
  }
}

// Windows on ARM runs this program and the tool emulated: the instruction
// answers for the emulator, the registry names the processor.
TEST(ProcessorBrand, Arm64WindowsNamesTheProcessorFromTheRegistry) {
  const Text snapdragon = "Snapdragon(R) X Elite - X1E78100 - Qualcomm(R) Oryon(TM) CPU";
  struct Case {
    const char* native;   // nullptr: an older folder without the line
    const char* registry; // nullptr: no ProcessorNameString
    Text expected;
  } cases[] = {
      {"ARM64", "Snapdragon(R) X Elite - X1E78100 - Qualcomm(R) Oryon(TM) CPU  ", snapdragon},  // not cut at 48
      {"ARM64", nullptr, ""},  // never the emulator's name
      {"x64", "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz", "Virtual CPU 8E0B45D1C5A9"},
      {nullptr, "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz", "Virtual CPU 8E0B45D1C5A9"},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    machine.System("cpu_brand", "Virtual CPU 8E0B45D1C5A9");
    if (c.native) machine.System("native_machine", c.native);
    if (c.registry) machine.RegistryText(kProcessorNamePath, c.registry);
    EXPECT_EQ(ProcessorBrand(machine.facts), c.expected) << (c.native ? c.native : "-");
  }
}

TEST(MeetsWin11_24H2Instructions, NotDecidedFromEmulatedCpuidOnArm64) {
  const Text withoutSse42 = "            Features: sse, sse2, sse3, ssse3, sse4_1, \r\n";
  const Text withSse42 = "            Features: sse4_1, sse4_2, popcnt\r\n";
  struct Case {
    const char* native;
    Text cpu;
    bool meets;
  } cases[] = {
      {"ARM64", withoutSse42, true}, {"ARM64", "", true},
      {"x64", withoutSse42, false},  {"x64", withSse42, true},
      {nullptr, withoutSse42, false},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    if (c.native) machine.System("native_machine", c.native);
    EXPECT_EQ(MeetsWin11_24H2Instructions(machine.facts, c.cpu), c.meets) << (c.native ? c.native : "-");
  }
}

}  // namespace
