// --monitor: what the tool prints of each present monitor, from its EDID,
// and the name lists it uses (pnp.ids).
#pragma once
#include <vector>

#include "base/text.h"
#include "tool/yaml_writer.h"

struct MonitorFacts {
  Text hardwareId;                 // MONITOR\BOE0A1C, "" for a saved EDID
  std::vector<unsigned char> edid; // the raw bytes Windows keeps ("EDID")
  Text outputTechnology;           // OutputTechnologyName, "" when Windows does not say
};

// The vendor name of a three-letter ID in pnp.ids ("BOE\tBOE", one ID a
// line, '#' lines are comments), as the file stores it (UTF-8); "" when the
// list lacks it.
Text PnpIdName(const Text& pnpIds, const Text& id);

// The device instance ID of a monitor interface path as QueryDisplayConfig
// gives it: "\\?\DISPLAY#BOE0A1C#4&2b9c&0&UID8388688#{e6f07b5f-...}" is
// "DISPLAY\BOE0A1C\4&2b9c&0&UID8388688"; "" for any other form.
Text InstanceIdOfInterfacePath(const Text& path);

// DISPLAYCONFIG_VIDEO_OUTPUT_TECHNOLOGY as a word: "HDMI", "DisplayPort",
// "DisplayPort Embedded", "Internal", ...; "Other" for the value Windows
// gives when it does not know and for values this tool does not know.
Text OutputTechnologyName(long value);

// The monitors with the same EDID bytes as an earlier one left out (one
// screen reached on two paths).
std::vector<MonitorFacts> DistinctMonitors(const std::vector<MonitorFacts>& monitors);

// "Monitor:" with one "- Device:" row per monitor. `vendorName` gives the
// pnp.ids name of an ID already in the tool's code page.
void AddMonitorSection(YamlNode& root, const std::vector<MonitorFacts>& monitors,
                       Text (*vendorName)(const Text& id));
