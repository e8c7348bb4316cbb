// The report worker on a recorded machine: what reaches the text box, and
// in which writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "replay/machine.h"
#include "replay/replay_session.h"
#include "base/numbers.h"
#include "report/report_builder.h"
#include "system/program_values.h"
#include "tests/test_paths.h"

TEST(ReportBuilder, WaitingTextThenTheReportInOneWrite) {
  RecordedMachine machine;
  Text report = ReplayReport(machine);
  ASSERT_EQ(machine.reportBoxWrites.size(), 2u);
  EXPECT_EQ(machine.reportBoxWrites[0], "正在获取硬件信息,请稍候...");
  EXPECT_EQ(machine.reportBoxWrites[1], report);
  EXPECT_EQ(machine.reportBoxText, report);
  EXPECT_EQ(report.rfind("系统名称: ", 0), 0u);
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n");
  EXPECT_EQ(machine.reportBoxVerticalScrollBar, CountLines(report) > 29);
}

TEST(ReportBuilder, ReplayLeavesNoProgramValuesBehind) {
  RecordedMachine machine;
  machine.system["windows_folder"] = "D:\\Windows\\";
  ReplayReport(machine);
  EXPECT_TRUE(ToolPath.empty());
  EXPECT_TRUE(WorkFolder.empty());
  EXPECT_TRUE(BootModeName.empty());
  // The same machine replayed twice gives the same text and one fresh set of writes.
  Text first = machine.reportBoxText;
  EXPECT_EQ(ReplayReport(machine), first);
  EXPECT_EQ(machine.reportBoxWrites.size(), 2u);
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
  ReplayReport(machine);
  const TextList options = {" --smbios", " --cpu", " --sys", " --uefi", " --pci=03", " --gpu",
                            " --pci=02", " --disk=NO-SMART,HD", " --Battery", " --audio", " --device"};
  TextList firstRuns;
  for (const Text& command : machine.commandsRun)
    for (const Text& option : options)
      if (command.size() >= option.size() &&
          command.compare(command.size() - option.size(), option.size(), option) == 0 &&
          std::find(firstRuns.begin(), firstRuns.end(), option) == firstRuns.end())
        firstRuns.push_back(option);
  EXPECT_EQ(firstRuns, options);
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
    EXPECT_EQ(machine.reportBoxVerticalScrollBar, c.scrollBar) << c.machine;
  }
}
