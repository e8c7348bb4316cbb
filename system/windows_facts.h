// The facts of the running Windows (Windows side of MachineFacts).
#pragma once
#include <map>

#include "system/machine_facts.h"
#include "system/report_tool.h"

class WindowsFacts : public MachineFacts {
 public:
  // `toolPath`: the report tool written into the work folder ("" when none
  // could be written: every tool run then prints nothing); `regExePath`: the
  // system's reg.exe.
  WindowsFacts(const Text& toolPath, const Text& regExePath);

  Text WindowsFolder() override;
  Text SystemFolder() override;
  bool Is64BitWindows() override;
  bool FirmwareType(int& type) override;
  Text HostName() override;
  long long MemoryMiB() override;
  Text ProcessorBrandBytes() override;
  bool HypervisorAnswers() override;
  NativeMachine NativeMachineType() override;
  void StartToolRuns(const TextList& options) override;
  Text ToolOutput(const Text& option) override;
  Text CommandOutput(ConsoleCommand command, const Text& drive) override;
  RegistryValue ReadRegistry(const Text& valuePath) override;
  bool HasSoftwareHive(const Text& drive) override;
  Text NtdllVersion(const Text& drive) override;
  bool NtdllIs64Bit(const Text& drive) override;
  bool MarkerName(const Text& drive, Text& name) override;
  void WriteNameTable(NameTable table) override;
  Text NameTableValue(NameTable table, const Text& section, const Text& key) override;

  // How many runs of the report tool have started so far. None after a
  // report: the tool could not start (application control, an antivirus
  // or a missing file), and every section holds only its fallback words.
  int ToolRunsStarted() const { return toolRunsStarted_ + runs_.startedCount; }

 private:
  // ntdll.dll of the Windows on a drive: the running system's own from its
  // system folder, another installation's from its Windows folder.
  Text NtdllPath(const Text& drive);
  Text TablePath(NameTable table) const;

  Text toolPath_;
  Text regExePath_;
  // ntdll.dll's version by drive letter: a report asks for it more than once.
  std::map<char, Text> ntdllVersions_;
  ReportToolRuns runs_;
  int toolRunsStarted_ = 0;  // by the runs_ replaced so far
};
