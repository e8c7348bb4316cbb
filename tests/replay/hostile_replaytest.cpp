// Hostile and broken machines: whatever the report tool prints and whatever
// the registry holds, the report is built and shows its fallback words.
#include <gtest/gtest.h>

#include <cstdint>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "base/text.h"
#include "tests/test_paths.h"

namespace {

RecordedMachine Laptop() {
  RecordedMachine machine;
  Text error;
  EXPECT_TRUE(LoadRecordedMachine(SourcePath("tests/machines/laptop-win11"), machine, error)) << error;
  return machine;
}

// Deterministic bytes of every value, CR and LF and zero bytes included.
Text Garbage(size_t size, uint32_t seed) {
  Text bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(seed >> 24);
  }
  return bytes;
}

void ExpectReportShape(const Text& report) {
  EXPECT_EQ(report.compare(0, 10, "系统名称: "), 0);
  EXPECT_NE(report.find("\r\n计算机名: "), Text::npos);
  EXPECT_NE(report.find("\r\n启动模式: "), Text::npos);
  EXPECT_NE(report.find("\r\n显卡信息: "), Text::npos);
  EXPECT_NE(report.find("\r\n硬盘信息: "), Text::npos);
}

}  // namespace

TEST(HostileMachine, EveryToolOutputEmpty) {
  RecordedMachine machine = Laptop();
  for (auto& output : machine.toolOutputs) output.second.clear();
  Text report = ReplayReport(machine);
  ExpectReportShape(report);
  // The model and maker come from the registry instead.
  EXPECT_NE(report.find("电脑型号: 21KCCTO1WW"), Text::npos);
  EXPECT_NE(report.find("主板型号: 未知型号"), Text::npos);
  EXPECT_NE(report.find("显卡信息: Unknown"), Text::npos);
  EXPECT_NE(report.find("网卡信息: Unknown"), Text::npos);
  EXPECT_NE(report.find("硬盘信息: 未知"), Text::npos);
  EXPECT_EQ(report.find("电池信息"), Text::npos);
  EXPECT_EQ(report.find("声卡信息"), Text::npos);
  // What the registry and the system say is still there.
  EXPECT_NE(report.find("计算机名: DESKTOP-7H2K"), Text::npos);
}

TEST(HostileMachine, BinaryGarbageInEveryToolOutput) {
  for (uint32_t seed : {1u, 7u, 42u}) {
    RecordedMachine machine = Laptop();
    uint32_t n = seed;
    for (auto& output : machine.toolOutputs) output.second = Garbage(64 * 1024, n++);
    ExpectReportShape(ReplayReport(machine));
  }
}

TEST(HostileMachine, GarbageWithRealKeysInside) {
  // Real key lines with garbage values and no line end after the last one.
  RecordedMachine machine = Laptop();
  for (auto& output : machine.toolOutputs) {
    Text mixed;
    for (const Text& line : SplitText(output.second, "\r\n"))
      mixed += line.substr(0, line.find(": ") == Text::npos ? line.size() : line.find(": ") + 2) +
               Garbage(7, static_cast<uint32_t>(mixed.size())) + "\r\n";
    output.second = mixed.substr(0, mixed.size() - 2);
  }
  ExpectReportShape(ReplayReport(machine));
}

TEST(HostileMachine, OutputWithoutAnyCarriageReturn) {
  RecordedMachine machine = Laptop();
  for (auto& output : machine.toolOutputs) output.second = ReplaceText(output.second, "\r\n", "\n");
  Text report = ReplayReport(machine);
  ExpectReportShape(report);
  // Values end at CR LF, so none is found: the fallback words show.
  EXPECT_NE(report.find("主板型号: 未知型号"), Text::npos);
  EXPECT_NE(report.find("硬盘信息: 未知"), Text::npos);
}

TEST(HostileMachine, FiftyMegabyteOutput) {
  RecordedMachine machine = Laptop();
  const Text smbios = machine.toolOutputs["smbios"];
  Text report = ReplayReport(machine);
  Text huge;
  huge.reserve(50u << 20);
  huge += smbios;
  const Text filler = "            Description: filler line that repeats\r\n";
  while (huge.size() < (50u << 20)) huge += filler;
  machine.toolOutputs["smbios"] = huge;
  Text hugeReport = ReplayReport(machine);
  ExpectReportShape(hugeReport);
  // The first tables are read as before.
  Text model = TextBetween(report, "电脑型号: ", "\r\n");
  EXPECT_FALSE(model.empty());
  EXPECT_EQ(TextBetween(hugeReport, "电脑型号: ", "\r\n"), model);
}

TEST(HostileMachine, RegistryValuesOfTheWrongTypeOrLength) {
  RecordedMachine machine = Laptop();
  const Text key = "SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\";
  machine.registry[key + "PRODUCTNAME"] = Text("\x01\x00\x00\x00", 4);  // a DWORD
  machine.registry[key + "UBR"] = Text("3007\0", 5);                    // text where a DWORD was
  machine.registry[key + "INSTALLDATE"] = Text("\x12", 1);              // one byte of a DWORD
  machine.registry[key + "CURRENTMAJORVERSIONNUMBER"] = "";             // no data
  machine.registry[key + "DISPLAYVERSION"] = Text(300, 'X');             // no terminating zero
  machine.registry[key + "EDITIONID"] = Text("\xFF\xFE\x00", 3);
  ExpectReportShape(ReplayReport(machine));
}

TEST(HostileMachine, NumbersBeyondEveryRangeAreHeldAtTheEnds) {
  // Sizes and counts far past what a double holds: read as the largest
  // finite value and held at the end of the integer range when converted.
  RecordedMachine machine = Laptop();
  Text& gpu = machine.toolOutputs["gpu"];
  gpu = ReplaceText(gpu, "Total Memory: 2147483648", "Total Memory: 1e999");
  Text& cpu = machine.toolOutputs["cpu"];
  cpu = ReplaceText(cpu, "            Cores: 6\r\n", "            Cores: 1e999\r\n");
  cpu = ReplaceText(cpu, "            Logical CPUs: 12\r\n", "            Logical CPUs: -1e999\r\n");
  Text& smbios = machine.toolOutputs["smbios"];
  smbios = ReplaceText(smbios, "Device Size: ", "Device Size: 1e999");
  Text report = ReplayReport(machine);
  ExpectReportShape(report);
  EXPECT_NE(report.find(" (9223372036854775807 GB)"), Text::npos) << report;
  EXPECT_NE(report.find("核心数: 9223372036854775807 (1e999P"), Text::npos) << report;
  EXPECT_NE(report.find("线程数: -9223372036854775808 (-1e999 + "), Text::npos) << report;
}
