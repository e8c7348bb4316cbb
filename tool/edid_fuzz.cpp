// Fuzzes the EDID reader and decoder with arbitrary bytes and saved-file
// texts: no input may read outside the bytes or crash the printer.
#include <cstddef>
#include <cstdint>

#include "tool/edid_decoder.h"
#include "tool/monitor_section.h"
#include "tool/yaml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text content(reinterpret_cast<const char*>(data), size);
  MonitorFacts monitor;
  monitor.edid.assign(data, data + size);
  std::vector<MonitorFacts> monitors = {monitor};
  MonitorFacts saved;
  if (ReadSavedEdid(content, saved.edid)) monitors.push_back(saved);
  YamlWriter writer;
  AddMonitorSection(writer.root, DistinctMonitors(monitors), nullptr);
  (void)FormatYamlDocument(writer);
  return 0;
}
