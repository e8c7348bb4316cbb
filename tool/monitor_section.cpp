/*
 * Builds the monitor section from collected monitor facts. It also holds the plain text helpers
 * that the Windows code calls: a pnp.ids look-up, a display interface path to instance ID
 * conversion, output technology words, and EDID-based de-duplication. AddMonitorSection decodes
 * each EDID and writes only the values the decoder found, then the raw bytes as hex.
 */
#include "tool/monitor_section.h"

#include <cstdio>

#include "base/tool_output_keys.h"
#include "tool/edid_decoder.h"

using namespace tool_keys;

// Scans one line at a time. A line matches only when its first three characters equal `id` and the
// fourth is a tab, so "DELL\tx" never answers "DEL".
Text PnpIdName(const Text& pnpIds, const Text& id) {
  if (id.size() != 3) return "";
  size_t position = 0;
  while (position < pnpIds.size()) {
    size_t end = pnpIds.find('\n', position);
    if (end == Text::npos) end = pnpIds.size();
    // Requiring more than four characters before the line end keeps a line of just "DEL\t" from
    // matching with an empty name.
    if (end - position > 4 && pnpIds.compare(position, 3, id) == 0 && pnpIds[position + 3] == '\t') {
      Text name = pnpIds.substr(position + 4, end - position - 4);
      while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
      return name;
    }
    position = end + 1;
  }
  return "";
}

// Drops the "\\?\" prefix and everything from the first "#{", then turns each '#' into '\'. For
// example, "\\?\DISPLAY#BOE0A1C#4&...#{guid}" becomes "DISPLAY\BOE0A1C\4&...". A missing prefix, a
// missing "#{" or nothing between them gives "".
Text InstanceIdOfInterfacePath(const Text& path) {
  const Text prefix = "\\\\?\\";
  if (path.compare(0, prefix.size(), prefix) != 0) return "";
  const size_t end = path.find("#{", prefix.size());
  if (end == Text::npos || end == prefix.size()) return "";
  Text id = path.substr(prefix.size(), end - prefix.size());
  for (char& c : id)
    if (c == '#') c = '\\';
  return id;
}

// Values with no case, such as -1 and 7, fall to kOtherOutput.
Text OutputTechnologyName(long value) {
  switch (value) {
    case 0: return "HD15";
    case 1: return "S-Video";
    case 2: return "Composite";
    case 3: return "Component";
    case 4: return "DVI";
    case 5: return "HDMI";
    case 6: return "LVDS";
    case 8: return "D-JPN";
    case 9: return "SDI";
    case 10: return "DisplayPort";
    case 11: return "DisplayPort Embedded";
    case 12: return "UDI";
    case 13: return "UDI Embedded";
    case 14: return "SDTV Dongle";
    case 15: return "Miracast";
    case 16: return "Indirect Wired";
    case 17: return "Indirect Virtual";
    case 18: return "DisplayPort USB Tunnel";
    case static_cast<long>(0x80000000ul): return "Internal";
    default: return kOtherOutput;
  }
}

// Compares each monitor with every monitor kept so far and keeps the first of any equal EDIDs, in
// input order. Monitors without an EDID are never merged, so each one stays. For example, two rows
// with equal EDID and one row with none give two rows.
std::vector<MonitorFacts> DistinctMonitors(const std::vector<MonitorFacts>& monitors) {
  std::vector<MonitorFacts> distinct;
  for (const MonitorFacts& m : monitors) {
    bool seen = false;
    for (MonitorFacts& d : distinct) {
      if (m.edid.empty() || d.edid != m.edid) continue;
      seen = true;
      // Keep what Windows said of either path.
      if (d.outputTechnology.empty()) d.outputTechnology = m.outputTechnology;
    }
    if (!seen) distinct.push_back(m);
  }
  return distinct;
}

namespace {

// Truncates to the 47 characters that fit the buffer.
Text Format(const char* format, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// A row is added for each monitor, even one with no EDID. That row shows the hardware ID and an
// empty "EDID" key.
void AddMonitorSection(YamlNode& root, const std::vector<MonitorFacts>& monitors,
                       Text (*vendorName)(const Text& id)) {
  YamlNode& section = AddYamlChild(root, "Monitor");
  for (const MonitorFacts& m : monitors) {
    YamlNode& row = AddYamlRow(section, kMonitorRow.name);
    // DecodeEdid runs even on an empty EDID, but its result is used only after the empty check
    // below.
    const EdidFacts e = DecodeEdid(m.edid);
    if (!m.hardwareId.empty()) SetYamlText(row, kMonitorHardwareId.name, m.hardwareId);
    if (m.edid.empty()) {
      SetYamlText(row, "EDID", "");
      continue;
    }
    if (!e.manufacturerId.empty()) {
      SetYamlText(row, kMonitorManufacturerId.name, e.manufacturerId);
      // When vendorName is null or has no name for the ID, only the ID and product code are
      // written.
      Text vendor = vendorName ? vendorName(e.manufacturerId) : Text();
      if (!vendor.empty()) SetYamlText(row, kMonitorManufacturer.name, vendor);
      SetYamlText(row, kMonitorProductCode.name, EdidProductId(e));
    }
    if (!e.productName.empty()) SetYamlText(row, kMonitorName.name, e.productName);
    if (!e.dataStrings.empty()) SetYamlList(row, "Data Strings", e.dataStrings);
    if (!e.partNumber.empty()) {
      SetYamlText(row, kMonitorPartNumber.name, e.partNumber);
      if (e.partNumberCut) SetYamlBool(row, kMonitorPartNumberCut.name, true);
    }
    if (e.imageWidthMm || e.imageHeightMm)
      SetYamlText(row, "Image Size", Format("%d x %d mm", e.imageWidthMm, e.imageHeightMm));
    if (e.imageWidthCm || e.imageHeightCm)
      SetYamlText(row, "Screen Size", Format("%d x %d cm", e.imageWidthCm, e.imageHeightCm));
    const int diagonal = EdidDiagonalTenthsOfInch(e);
    // The diagonal is in tenths of an inch, so 236 prints as "23.6" followed by kInches.
    if (diagonal > 0) SetYamlText(row, kMonitorDiagonal.name, Format("%d.%d", diagonal / 10, diagonal % 10) + kInches);
    if (e.width && e.height)
      SetYamlText(row, kMonitorResolution.name, Format("%dx%d", e.width, e.height) + (e.interlaced ? "i" : ""));
    if (e.year && !e.yearUnset) SetYamlNumber(row, kMonitorYear.name, e.year);
    // A model year and a week are never both written.
    if (e.isModelYear) SetYamlBool(row, "Model Year", true);
    else if (e.week) SetYamlNumber(row, "Week", e.week);
    if (!m.outputTechnology.empty()) SetYamlText(row, kMonitorOutputTechnology.name, m.outputTechnology);
    SetYamlText(row, "EDID Version", Format("%d.%d", e.version, e.revision));
    SetYamlBool(row, "Checksum OK", e.checksumOk);
    SetYamlText(row, "EDID", EdidHexText(m.edid));
  }
}
