// The report built on a recorded machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "base/numbers.h"
#include "report/report_builder.h"
#include "replay/replay_facts.h"
#include "tests/test_paths.h"

TEST(ReportBuilder, ReportOfAnEmptyMachineHasItsShape) {
  RecordedMachine machine;
  Text report = ReplayReport(machine);
  EXPECT_EQ(report.rfind("系统名称: ", 0), 0u);
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n");
}

TEST(ReportBuilder, ReplayingTwiceGivesTheSameText) {
  RecordedMachine machine;
  machine.system["windows_folder"] = "D:\\Windows\\";
  Text first = ReplayReport(machine);
  EXPECT_EQ(ReplayReport(machine), first);
}

TEST(ReportBuilder, MemoryAndHostNameComeFromTheRecording) {
  RecordedMachine machine;
  machine.system["memory_mib"] = "8092";
  machine.system["host_name"] = "OFFICE-PC";
  Text report = ReplayReport(machine);
  EXPECT_NE(report.find("\r\n计算机名: OFFICE-PC\r\n"), Text::npos);
  EXPECT_NE(report.find("7.9 GB"), Text::npos);

  machine.system["host_name"] = "A-VERY-LONG-HOST";  // 16 characters do not fit the buffer
  EXPECT_NE(ReplayReport(machine).find("\r\n计算机名: 未知\r\n"), Text::npos);
  machine.system.erase("host_name");
  EXPECT_NE(ReplayReport(machine).find("\r\n计算机名: 未知\r\n"), Text::npos);
}

TEST(ReportBuilder, RunsTheToolOptionsInTheReportOrder) {
  RecordedMachine machine;
  Text error;
  ASSERT_TRUE(LoadRecordedMachine(SourcePath("tests/machines/laptop-win11"), machine, error)) << error;
  ReplayFacts facts(machine);
  BuildReportText(facts);
  const TextList options = {" --smbios", " --cpu", " --sys", " --uefi", " --pci=03", " --gpu", " --monitor",
                            " --pci=02", " --disk=NO-SMART,HD", " --Battery", " --audio", " --device",
                            " --health"};
  // All started at once, then taken one by one in the same order.
  EXPECT_EQ(facts.ToolRunsStarted(), options);
  EXPECT_EQ(facts.ToolOutputsTaken(), options);
}

TEST(ReportBuilder, OnlyALongReportAsksForTheScrollBar) {
  struct Case { const char* machine; bool scrollBar; };
  for (const Case& c : {Case{"laptop-win11", true}, Case{"nothing-recorded", false}}) {
    RecordedMachine machine;
    Text error;
    ASSERT_TRUE(LoadRecordedMachine(SourcePath(std::string("tests/machines/") + c.machine), machine, error))
        << error;
    Text report = ReplayReport(machine);
    EXPECT_EQ(CountLines(report) > 29, c.scrollBar) << c.machine;
    EXPECT_EQ(NeedsVerticalScrollBar(report), c.scrollBar) << c.machine;
  }
}
