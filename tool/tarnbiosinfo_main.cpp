// Tarnbiosinfo: the hardware report tool Kestrix runs once per topic.
#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <cstdio>

#include "tool/options.h"
#include "tool/tool_cli.h"
#include "tool/tool_header.h"

namespace {

// The order of this table is the order of the sections in the output.
const ToolOption kOptions[] = {
    {"smbios", nullptr, "SMBIOS tables (firmware, system, board, memory...)", RunSmbiosOption,
     "smbios-file"},
    {"smbios-file", "FILE", "decode a saved SMBIOS table instead of this machine's", nullptr,
     nullptr},
    {"cpu", nullptr, "processor identification, features and core counts", RunCpuOption, nullptr},
    {"sys", nullptr, "system information (firmware, TPM, memory...)", RunSysOption, nullptr},
    {"uefi", nullptr, "UEFI information (Secure Boot)", RunUefiOption, nullptr},
    {"pci", "CLASS[,CLASS]", "PCI devices whose class code starts with CLASS (hex)", RunPciOption,
     nullptr},
    {"gpu", nullptr, "display adapters and their memory", RunGpuOption, nullptr},
    {"disk", "FLAGS", "physical drives and volumes (NO-SMART, HD, ...)", RunDiskOption, nullptr},
    {"battery", nullptr, "power source and batteries", RunBatteryOption, nullptr},
    {"audio", nullptr, "audio playback devices and sound cards", RunAudioOption, nullptr},
    {"device", nullptr, "the device tree", RunDeviceOption, nullptr},
    {"health", nullptr, "each drive's own health data (read commands only)", RunHealthOption, nullptr},
    {"monitor", nullptr, "present monitors: maker, model, size and native mode from their EDID", RunMonitorOption,
     "edid-file"},
    {"edid-file", "FILE", "decode a saved EDID (raw or hex) instead of this machine's monitors", nullptr, nullptr},
};
const int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

void WriteAll(FILE* stream, const Text& text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  // A fault ends the run without an error dialog that would keep Kestrix
  // waiting for it; no "insert a disk" box for an empty drive either.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  RestrictDllSearch();
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  TextList arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  YamlWriter writer;
  AddToolHeader(writer);
  Text out;
  Text err;
  int status = RunToolCommandLine(arguments, kOptions, kOptionCount, writer, out, err);
  WriteAll(stdout, out);
  WriteAll(stderr, err);
  return status;
}
