// Fuzzes every probe's reading of the report tool's output: the input is cut
// into the twelve tool outputs of a recorded machine, and the whole report is
// built from them. Nothing may crash, and a report always comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "replay/machine.h"
#include "app/replay_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* kNames[] = {"smbios", "cpu", "sys", "uefi", "pci-03", "gpu",
                                 "pci-02", "disk", "battery", "audio", "device", "monitor", "health"};
  RecordedMachine machine;
  machine.system["windows_folder"] = "C:\\Windows\\";
  machine.system["system_folder"] = "C:\\Windows\\system32\\";
  machine.system["bits"] = "64";
  machine.system["ntdll_version"] = "10.0.22621.3007 (WinBuild.160101.0800)";
  machine.system["memory_mib"] = "16218";
  TextList outputs = SplitText(Text(reinterpret_cast<const char*>(data), size), Text("\0\0", 2));
  for (size_t i = 0; i < outputs.size() && i < 12; ++i) machine.toolOutputs[kNames[i]] = outputs[i];
  Text report = ReplayReport(machine);
  if (report.empty()) std::abort();
  return 0;
}
