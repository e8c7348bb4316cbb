// The report tool's options. Each option that prints a section has one
// handler, declared here and defined in its own file:
//
//   int RunXxxOption(const Text& argument, YamlWriter& writer);
//
// `argument` is the text after "=" (empty when none was given). The handler
// adds its section to writer.root (even when it found nothing: an empty
// section prints "Name: ~"), records what it could not read with
// AddYamlError, and returns 0 (anything else makes the tool exit with that
// status). Handlers are registered in the table of tarnbiosinfo_main.cpp,
// whose order is the order of the sections in the output.
#pragma once
#include "base/text.h"
#include "tool/yaml_writer.h"

// --smbios (argument: the --smbios-file path, or empty for this machine's table)
int RunSmbiosOption(const Text& argument, YamlWriter& writer);
// --cpu
int RunCpuOption(const Text& argument, YamlWriter& writer);
// --sys
int RunSysOption(const Text& argument, YamlWriter& writer);
// --uefi
int RunUefiOption(const Text& argument, YamlWriter& writer);

// Devices: --pci=CLASS[,CLASS], --gpu, --disk=FLAGS, --battery, --audio,
// --device. Each lives in its own tool/<name>_option_windows.cpp.
int RunPciOption(const Text& argument, YamlWriter& writer);
int RunGpuOption(const Text& argument, YamlWriter& writer);
int RunDiskOption(const Text& argument, YamlWriter& writer);
int RunBatteryOption(const Text& argument, YamlWriter& writer);
int RunAudioOption(const Text& argument, YamlWriter& writer);
int RunDeviceOption(const Text& argument, YamlWriter& writer);

// --health: each drive's SMART / health data (tool/health_option_windows.cpp).
int RunHealthOption(const Text& argument, YamlWriter& writer);

// --monitor (argument: the --edid-file path, or empty for this machine's
// monitors); tool/monitor_option_windows.cpp.
int RunMonitorOption(const Text& argument, YamlWriter& writer);
