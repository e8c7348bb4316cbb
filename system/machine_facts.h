// What a report needs to know about a machine, asked through one interface.
// Three bodies answer it:
//   WindowsFacts   (system/windows_facts.h)   asks the running Windows;
//   ReplayFacts    (replay/replay_facts.h)    answers from a recorded machine
//                                             folder by lookups;
//   RecordingFacts (replay/recording_facts.h) passes on what another body
//                                             answers and keeps it, to be
//                                             written as a machine folder.
// The report builder and every probe that needs a fact take a MachineFacts&.
#pragma once
#include "base/text.h"
#include "system/registry.h"

// The console commands a report may run.
enum class ConsoleCommand {
  kBcdedit,            // bcdedit /enum {current}
  kLoadOfflineHive,    // reg load of another drive's SOFTWARE hive
  kUnloadOfflineHive,  // reg unload of that hive
};

// The device name tables that the adapter probes look names up in.
enum class NameTable { kDisplay, kNetwork };

// The processor architecture Windows itself runs on. A 32-bit program on
// 64-bit Windows, or an x86 program that Windows on ARM emulates, runs on a
// machine other than its own; the processor identification instruction then
// describes the emulator.
enum class NativeMachine { kUnknown, kX86, kX64, kArm64, kOther };

// Its name in a machine folder ("x86", "x64", "ARM64", "other"; "" for
// kUnknown), and back (letter case ignored; any other text is kUnknown).
Text NativeMachineName(NativeMachine machine);
NativeMachine NativeMachineFromName(const Text& name);
// The machine of a processor architecture number as GetNativeSystemInfo
// gives it (0 x86, 9 x64, 12 ARM64; 0xFFFF unknown).
NativeMachine NativeMachineOfArchitecture(unsigned short architecture);

// The most a tool run or a command hands over: the rest of what it printed
// is read and thrown away.
const size_t kCommandOutputLimit = 16u << 20;

class MachineFacts {
 public:
  virtual ~MachineFacts() = default;

  // The Windows and system folders, each with a trailing backslash ("" when
  // unknown).
  virtual Text WindowsFolder() = 0;
  virtual Text SystemFolder() = 0;
  virtual bool Is64BitWindows() = 0;
  // What GetFirmwareType reports (1 BIOS, 2 UEFI); false when the system has
  // no such function.
  virtual bool FirmwareType(int& type) = 0;
  // The host name when it fits 16 bytes; "" when the query fails.
  virtual Text HostName() = 0;
  // Total physical memory in MiB.
  virtual long long MemoryMiB() = 0;
  // The processor's 48 brand bytes up to the first zero.
  virtual Text ProcessorBrandBytes() = 0;
  // Whether a hypervisor backdoor probe answers.
  virtual bool HypervisorAnswers() = 0;
  // The native machine as IsWow64Process2 names it (where Windows lacks it,
  // as GetNativeSystemInfo does).
  virtual NativeMachine NativeMachineType() = 0;

  // The report tool: every run of `options` may start now, all at once;
  // ToolOutput then hands over what one option printed (running it when it
  // was not started), up to the first zero byte and at most
  // kCommandOutputLimit bytes.
  virtual void StartToolRuns(const TextList& options) = 0;
  virtual Text ToolOutput(const Text& option) = 0;

  // What a console command printed; `drive` names the drive for
  // kLoadOfflineHive and is ignored otherwise.
  virtual Text CommandOutput(ConsoleCommand command, const Text& drive) = 0;

  // A value under HKEY_LOCAL_MACHINE by its path ("KEY\PATH\VALUE"; a path
  // ending in a backslash names the key's default value).
  virtual RegistryValue ReadRegistry(const Text& valuePath) = 0;

  // Files of the Windows installation on a drive ("C:\", "D"; only the first
  // character counts): its SOFTWARE hive exists; the FileVersion of its
  // ntdll.dll ("" without one); whether that ntdll.dll is a 64-bit image;
  // the Config/Name value of its marker file (false when there is no marker
  // file).
  virtual bool HasSoftwareHive(const Text& drive) = 0;
  virtual Text NtdllVersion(const Text& drive) = 0;
  virtual bool NtdllIs64Bit(const Text& drive) = 0;
  virtual bool MarkerName(const Text& drive, Text& name) = 0;

  // The name tables: written once per report next to the report tool, then
  // read value by value ("" when the section or key is missing).
  virtual void WriteNameTable(NameTable table) = 0;
  virtual Text NameTableValue(NameTable table, const Text& section, const Text& key) = 0;
};

// The value's text (bytes up to the first zero), number (first four bytes,
// little-endian) and presence (see IsRegistryValuePresent).
Text RegistryText(MachineFacts& facts, const Text& valuePath);
unsigned int RegistryNumber(MachineFacts& facts, const Text& valuePath);
bool RegistryValueExists(MachineFacts& facts, const Text& valuePath);
