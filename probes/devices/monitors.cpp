/*
 * Turns the report tool's monitor section into MonitorInfo records, one per device row that has a
 * manufacturer ID, and fills maker, model, size, resolution, connection and year through the two
 * helpers above ReadMonitors.
 */
#include "probes/devices/monitors.h"

#include "base/line_map.h"
#include "base/tool_output_keys.h"
#include "data/embedded.h"
#include "probes/platform/name_maps.h"

using namespace tool_keys;

Text MonitorMakerName(const Text& manufacturerId, const Text& pnpName) {
  const Text id = TrimBlanks(manufacturerId);
  if (id.empty()) return "";
  // A lookup result equal to the ID is taken as no entry, so the search moves on to the pnp name.
  const Text byId = LookUpLineMap(id, kx_monitor_makers_text());
  if (byId != id) return byId;
  // With no pnp name the bare ID is the maker, e.g. "ZZZ" stays "ZZZ".
  if (TrimBlanks(pnpName).empty()) return id;
  return MakerNameChinese(pnpName);
}

Text ConnectionWords(const Text& outputTechnology) {
  if (outputTechnology.empty() || EqualsIgnoreCase(outputTechnology, kOtherOutput)) return "";
  for (const char* builtIn : kBuiltInOutputs)
    if (EqualsIgnoreCase(outputTechnology, builtIn)) return "内置";
  return "外接";
}

void ReadMonitors(const Text& toolOutput, std::vector<MonitorInfo>& monitors) {
  monitors.clear();
  const Text output = UnquoteToolText(toolOutput);
  TextList rows = SplitText(output, RowMarker(kMonitorRow));
  // Index 0 is the text before the first row marker and holds no device, so the loop starts at 1.
  for (size_t i = 1; i < rows.size(); ++i) {
    const Text& row = rows[i];
    const Text id = ToolValue(row, kMonitorManufacturerId);
    // Rows without a manufacturer ID, such as a default monitor with an empty EDID, add no record.
    if (id.empty()) continue;
    MonitorInfo monitor;
    monitor.maker = MonitorMakerName(id, ToolValue(row, kMonitorManufacturer));
    monitor.model = TrimBlanks(ToolValue(row, kMonitorName));
    if (monitor.model.empty()) {
      monitor.model = TrimBlanks(ToolValue(row, kMonitorPartNumber));
      // The ellipsis marks a part number that the tool reported as cut short.
      if (!monitor.model.empty() && ToolValue(row, kMonitorPartNumberCut) == kTrue) monitor.model += "…";
    }
    if (monitor.model.empty()) monitor.model = ToolValue(row, kMonitorProductCode);
    Text diagonal = ToolValue(row, kMonitorDiagonal);
    const Text inches = kInches;
    // Only a diagonal that ends in kInches and has text before it gets a size; any other diagonal
    // leaves size empty.
    if (diagonal.size() > inches.size() && diagonal.compare(diagonal.size() - inches.size(), inches.size(), inches) == 0)
      monitor.size = diagonal.substr(0, diagonal.size() - inches.size()) + "英寸";
    monitor.resolution = ToolValue(row, kMonitorResolution);
    monitor.connection = ConnectionWords(ToolValue(row, kMonitorOutputTechnology));
    const Text year = ToolValue(row, kMonitorYear);
    if (!year.empty()) monitor.year = year + "年";
    monitors.push_back(monitor);
  }
}
