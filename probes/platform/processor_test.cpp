#include "probes/platform/processor.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"

using fixtures::Lines;

namespace {

// One group of like cores as the tool prints it (quotes already deleted).
Text Group(const Text& name, const Text& purpose, const Text& cores, const Text& threads) {
  Text out = "        " + name + ":\r\n";
  if (!purpose.empty()) out += "            Purpose: " + purpose + "\r\n";
  out += "            Vendor: GenuineIntel\r\n";
  out += "            Brand: 12th Gen Intel(R) Core(TM) i7-12700H\r\n";
  if (!cores.empty()) out += "            Cores: " + cores + "\r\n";
  if (!threads.empty()) out += "            Logical CPUs: " + threads + "\r\n";
  out += "            Features: [ fpu, sse4_1, sse4_2, avx2 ]\r\n";
  out += "            Multiplier: 27.0 (4 - 47)\r\n";
  out += "            Cache:\r\n                L1 D: 48 KB, 12-way\r\n";
  return out;
}

Text Cpu(std::initializer_list<Text> groups) {
  Text out = fixtures::ToolHeader() + "    CPUID:\r\n        Total CPUs: 20\r\n";
  for (const Text& group : groups) out += group;
  return out;
}

TEST(CoreCounts, HybridGroupsKeepOutputOrderAndPurposeLetters) {
  struct Case {
    Text cpu, cores, threads;
  } cases[] = {
      {Cpu({Group("CPU0-P", "performance", "6", "12"), Group("CPU0-E", "efficiency", "8", "8")}),
       "14 (6P + 8E)", "20 (12 + 8)"},
      {Cpu({Group("CPU0-E", "efficiency", "8", "8"), Group("CPU0-P", "performance", "6", "12")}),
       "14 (8E + 6P)", "20 (8 + 12)"},
      {Cpu({Group("CPU0-P", "performance", "4", "8"), Group("CPU0-E", "efficiency", "8", "8"),
            Group("CPU0-LPE", "low-power efficiency", "2", "2")}),
       "14 (4P + 8E + 2LPE)", "18 (8 + 8 + 2)"},
      {Cpu({Group("CPU0-P", "Performance", "8", "16"), Group("CPU0-E", "general", "8", "8")}),
       "16 (8P + 8)", "24 (16 + 8)"},
      {Cpu({Group("CPU0-G", "general", "8", "8"), Group("CPU0-X", "", "8", "8")}), "16 (8 + 8)",
       "16 (8 + 8)"},
      // More than 64 logical processors: one group per processor group, the
      // CPU1- groups first.
      {Cpu({Group("CPU0-G", "general", "32", "64"), Group("CPU1-G", "general", "32", "64")}),
       "64 (32 + 32)", "128 (64 + 64)"},
      {Cpu({Group("CPU0-G", "general", "16", "32"), Group("CPU1-G", "general", "12", "24")}),
       "28 (12 + 16)", "56 (24 + 32)"},
      // Missing counts read as "0".
      {Cpu({Group("CPU0-P", "performance", "", "12"), Group("CPU0-E", "efficiency", "8", "")}),
       "8 (0P + 8E)", "12 (12 + 0)"},
      {Cpu({Group("CPU0-P", "ultimate performance", "2", "4"), Group("CPU0-E", "efficiency", "4", "4")}),
       "6 (2UE + 4E)", "8 (4 + 4)"},
  };
  for (const Case& c : cases) {
    ProcessorCounts counts = CoreCounts(c.cpu);
    EXPECT_EQ(counts.cores, c.cores);
    EXPECT_EQ(counts.threads, c.threads);
  }
}

TEST(CoreCounts, SingleGroupHasNoParentheses) {
  ProcessorCounts counts = CoreCounts(Cpu({Group("CPU0-G", "general", "8", "16")}));
  EXPECT_EQ(counts.cores, "8");
  EXPECT_EQ(counts.threads, "16");
  counts = CoreCounts(Cpu({Group("CPU0-G", "general", "", "")}));
  EXPECT_EQ(counts.cores, "0");
  EXPECT_EQ(counts.threads, "0");
}

TEST(CoreCounts, RealOutputOfOneGroup) {
  Text cpu = ReplaceText(fixtures::Fixture("wine-cpu.txt"), "'", "");
  ProcessorCounts counts = CoreCounts(cpu);
  EXPECT_EQ(counts.cores, "1");
  EXPECT_EQ(counts.threads, "2");
}

TEST(CoreCounts, GroupsThatCannotBeReadAreUnknown) {
  struct Case {
    Text cpu;
  } cases[] = {
      {""},
      {Cpu({Group("CPU2-G", "general", "8", "16")})},
      // A header without any Multiplier line after it.
      {Lines({"    CPUID:", "        CPU0-G:", "            Cores: 8", "            Logical CPUs: 16"})},
      // Other indents are other nodes.
      {Lines({"    CPU0-G:", "            Cores: 8", "            Multiplier: 1"})},
  };
  for (const Case& c : cases) {
    ProcessorCounts counts = CoreCounts(c.cpu);
    EXPECT_EQ(counts.cores, "Unknown") << c.cpu;
    EXPECT_EQ(counts.threads, "Unknown") << c.cpu;
  }
}

TEST(PurposeCode, WholeWordIgnoringCase) {
  struct Case {
    Text purpose, code;
  } cases[] = {
      {"performance", "P"},  {"PERFORMANCE", "P"},     {"PerFormance", "P"},
      {"performance ", ""},  {"efficiency", "E"},      {"low-power efficiency", "LPE"},
      {"Low-Power Efficiency", "LPE"}, {"ultimate performance", "UE"}, {"general", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PurposeCode(c.purpose), c.code) << c.purpose;
}

TEST(HasWin11_24H2Instructions, FlagFollowedByCommaIgnoringCase) {
  struct Case {
    Text cpu;
    int expected;
  } cases[] = {
      {"Features: [ sse4_1, sse4_2, avx ]", 1},
      {"Features: [ SSE4_2, AVX ]", 1},
      {"Features: [ sse3, sse4a, abm ]", 1},
      {"Features: [ sse3, sse4_2 ]", 0},  // last flag, no comma
      {"Features: [ sse3, ssse3, ]", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HasWin11_24H2Instructions(c.cpu), c.expected) << c.cpu;
  Text wine = ReplaceText(fixtures::Fixture("wine-cpu.txt"), "'", "");
  EXPECT_EQ(HasWin11_24H2Instructions(wine), 1);
}

TEST(CleanProcessorBrand, TrimsTurnsTabsIntoBlanksAndDeletesRunsOfFour) {
  struct Case {
    Text raw, expected;
  } cases[] = {
      {"       Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz", "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz"},
      {"AMD Ryzen 7 5800H with Radeon Graphics         ", "AMD Ryzen 7 5800H with Radeon Graphics"},
      {"Oxide Virtual Turin-like Processor             ", "Oxide Virtual Turin-like Processor"},
      {"Intel(R) Xeon(R) CPU    E5-2680", "Intel(R) Xeon(R) CPUE5-2680"},
      {"A        B", "AB"},
      {"A      B", "A  B"},
      {"A   B", "A   B"},
      {"A\tB", "A B"},
      {"A\t\t\t\tB", "AB"},
      {"\xA1\xA1Intel\xA1\xA1", "Intel"},
      {"", ""},
      {Text("Intel\0garbage", 13), "Intel"},
      {Text(60, 'x'), Text(48, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanProcessorBrand(c.raw), c.expected) << c.raw;
}

}  // namespace
