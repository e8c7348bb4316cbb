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

}  // namespace
