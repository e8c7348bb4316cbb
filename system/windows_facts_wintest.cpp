// The running Windows' facts: whether the report tool ever started.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "system/windows_facts.h"

namespace {

Text TestFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  Text folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

Text ScratchFile(const Text& name, const Text& bytes) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  Text folder = Text(temp) + "KestrixFactsTest\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::ofstream out((folder + name).c_str(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return folder + name;
}

// The options one report starts together, and one taken without a start.
int RunsStartedFor(const Text& toolPath) {
  WindowsFacts facts(toolPath, "");
  facts.StartToolRuns({" --smbios", " --cpu"});
  facts.ToolOutput(" --cpu");
  facts.ToolOutput(" --smbios");
  facts.ToolOutput(" --pci=03");
  return facts.ToolRunsStarted();
}

}  // namespace

TEST(WindowsFactsWine, ToolRunsThatStartedAreCounted) {
  // A tool that runs (the test helper program): every run counts, also the
  // one started when its output is asked for.
  Text tool = ScratchFile("Tarnbiosinfo.exe", "");
  ASSERT_TRUE(CopyFileA((TestFolder() + "kx_child.exe").c_str(), tool.c_str(), FALSE));
  EXPECT_EQ(RunsStartedFor(tool), 3);
  // One that cannot start, as when application control blocks it or an
  // antivirus replaced it: not one run.
  EXPECT_EQ(RunsStartedFor(ScratchFile("Blocked.exe", "not a program\r\n")), 0);
  EXPECT_EQ(RunsStartedFor(TestFolder() + "missing\\Tarnbiosinfo.exe"), 0);
  EXPECT_EQ(RunsStartedFor(""), 0);
}
