// Report tool output in the tool's layout, for the device probe tests.
#pragma once
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/tool_output_keys.h"

using ToolFields = std::vector<std::pair<Text, Text>>;

// One "        - Device:" row of the " --pci=NN" output with its keys at twelve
// blanks, string values quoted as the tool prints them.
inline Text PciDeviceRow(const ToolFields& fields) {
  Text row = "        - Device:\r\n";
  for (const auto& field : fields) row += "            " + field.first + ": '" + field.second + "'\r\n";
  return row;
}

inline Text PciOutput(const std::vector<Text>& rows) {
  Text out = "---\r\nTarnbiosinfo:\r\n    Version: '1.0'\r\n    PCI:\r\n";
  for (const Text& row : rows) out += row;
  return out;
}

// One adapter of the " --gpu" output.
inline Text GpuRow(const Text& name, const Text& hwid, const Text& integrated, const Text& total) {
  return "        - Device:\r\n            Device: '" + name + "'\r\n            PnP ID: '" + hwid +
         "'\r\n            Integrated GPU: " + integrated + "\r\n            Total Memory: " + total +
         "\r\n            Free Memory: 1024\r\n            Memory Usage: 10\r\n";
}

inline Text GpuOutput(const std::vector<Text>& rows) {
  Text out = "---\r\nTarnbiosinfo:\r\n    GPU:\r\n";
  for (const Text& row : rows) out += row;
  return out;
}

// A row as the probes see it once the quotes are undone.
inline Text CleanRow(const ToolFields& fields) { return UnquoteToolText(PciDeviceRow(fields)); }
