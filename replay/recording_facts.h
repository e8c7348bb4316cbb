// The facts of another machine (the running Windows), passed on as they are
// answered and kept, so that the report's machine can be written as a
// machine folder that replays to the same report. Only what the report
// asked for is kept.
#pragma once
#include <vector>

#include "replay/machine.h"
#include "system/machine_facts.h"

// A registry value as the report read it, by the path it read it with.
struct RecordedRegistryValue {
  Text path;
  RegistryValue value;
};

// Everything a machine folder holds.
struct MachineRecording {
  RecordedMachine machine;
  // [system] keys in the order the report first asked for them.
  std::vector<std::string> systemOrder;
  // Registry values in the order the report first read them.
  std::vector<RecordedRegistryValue> registry;
};

// The report tool's output as it is kept: " --sys" names the account that
// ran it ("Username"), which the report never reads and a recording does
// not pass on, so that line is left out. Other outputs are kept as printed.
Text RecordedToolOutput(const Text& option, const Text& output);

class RecordingFacts : public MachineFacts {
 public:
  explicit RecordingFacts(MachineFacts& inner);

  const MachineRecording& Recording() const { return recording_; }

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

 private:
  void KeepSystemValue(const std::string& key, const Text& value);
  // Whether the drive is the running Windows' own (the only one a report
  // describes; another installation's facts go under the offline_ keys).
  bool IsSystemDrive(const Text& drive);
  void KeepOfflineDrive(const Text& drive);

  MachineFacts& inner_;
  MachineRecording recording_;
};
