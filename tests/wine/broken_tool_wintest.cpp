// The report through the Windows layer when the report tool is missing,
// cannot start or never ends: the facts that come from the tool show their
// fallback words, the rest of the report is there, and nothing is left
// running.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "report/report_builder.h"
#include "report/report_layout.h"
#include "probes/platform/name_maps.h"
#include "system/windows_facts.h"

namespace {

Text ThisFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  Text folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

int RunningCopies(const char* exeName) {
  int count = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, exeName) == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

// The report of the running Windows with `tool` as its report tool.
Text ReportWithTool(const Text& tool) {
  WindowsFacts facts(tool, "");
  return BuildReportText(facts);
}

void ExpectToolFactsFallBack(const Text& report, const Text& tool) {
  EXPECT_EQ(report.compare(0, 10, "系统名称: "), 0) << report;
  EXPECT_NE(report.find("\r\n主板型号: 未知型号\r\n"), Text::npos) << report;
  EXPECT_NE(report.find("BIOS版本: 未知"), Text::npos) << report;
  EXPECT_NE(report.find("\r\n硬盘信息: 未知"), Text::npos) << report;
  // What the interpreter says about a program it cannot run is never
  // taken for a fact.
  Text name = tool.substr(tool.find_last_of('\\') + 1);
  EXPECT_EQ(report.find(name), Text::npos) << report;
}

TEST(BrokenReportTool, MissingToolGivesTheFallbackWords) {
  Text tool = ThisFolder() + "no such folder\\Tarnbiosinfo.exe";
  ExpectToolFactsFallBack(ReportWithTool(tool), tool);
}

TEST(BrokenReportTool, ToolThatCannotStartGivesTheFallbackWords) {
  Text tool = ThisFolder() + "kx_not_a_program.exe";
  FILE* file = std::fopen(tool.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("this is text, not a program\r\n", file);
  std::fclose(file);
  Text report = ReportWithTool(tool);
  DeleteFileA(tool.c_str());
  ExpectToolFactsFallBack(report, tool);
}

// Takes the runner's whole bound (one minute) for the one option that hangs.
TEST(BrokenReportTool, ToolThatNeverEndsIsEndedAndTheReportStillAppears) {
  Text tool = ThisFolder() + "kx_stuck_tool.exe";
  ASSERT_NE(GetFileAttributesA(tool.c_str()), INVALID_FILE_ATTRIBUTES);
  Text report = ReportWithTool(tool);
  ExpectToolFactsFallBack(report, tool);
  // The other options ran at the same time and each section got its own
  // output; the stuck one was ended at its bound.
  EXPECT_NE(report.find("\r\n计算机名: "), Text::npos);
  EXPECT_NE(report.find("\r\n\r\n电池信息: 当前电量: 77% 充电状态: "), Text::npos) << report;
  EXPECT_NE(report.find("声卡信息: 1: Stand-in Audio\r\n"), Text::npos) << report;
  EXPECT_EQ(RunningCopies("kx_stuck_tool.exe"), 0);
}

}  // namespace
