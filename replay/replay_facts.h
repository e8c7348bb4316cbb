// The facts of a recorded machine: every answer is looked up in the
// RecordedMachine (which must outlive this object and may be filled in after
// it is made).
#pragma once
#include <map>
#include <memory>

#include "base/ini_text.h"
#include "replay/machine.h"
#include "system/machine_facts.h"

class ReplayFacts : public MachineFacts {
 public:
  explicit ReplayFacts(RecordedMachine& machine);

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

  // The commands the report ran, by their file NAME under commands/
  // ("bcdedit", "reg-load", "reg-unload"), in order.
  const TextList& CommandsRun() const { return commandsRun_; }
  // The options the report started at once, and the order it took their
  // outputs in.
  const TextList& ToolRunsStarted() const { return toolRunsStarted_; }
  const TextList& ToolOutputsTaken() const { return toolOutputsTaken_; }
  // The name tables written so far, in order (kDisplay, kNetwork).
  const std::vector<NameTable>& NameTablesWritten() const { return tablesWritten_; }
  // Answers a name table from `bytes` instead of the carried table (tests).
  void UseNameTableBytes(NameTable table, const Text& bytes);

 private:
  // Which recorded installation a drive holds.
  enum class Drive { kNone, kSystem, kOffline };
  Drive DriveOf(const Text& drive) const;

  struct TableIndex {
    bool built = false;
    Text ownBytes;  // when a test gave its own table
    bool hasOwnBytes = false;
    IniKeyIndex index;
  };

  RecordedMachine& machine_;
  TextList commandsRun_;
  TextList toolRunsStarted_;
  TextList toolOutputsTaken_;
  std::vector<NameTable> tablesWritten_;
  std::map<NameTable, TableIndex> tables_;
};

// The file NAME under commands/ of a console command.
const char* CommandFileName(ConsoleCommand command);
