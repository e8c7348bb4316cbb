// Screens from the report tool's " --monitor" output: maker, model, size,
// native mode, how connected and the year, read from their EDID by the tool.
#pragma once
#include <vector>

#include "probes/records.h"

// One entry per "- Device:" row that has an EDID, in the tool's order.
void ReadMonitors(const Text& toolOutput, std::vector<MonitorInfo>& monitors);

// The Chinese name of a screen maker by its EDID manufacturer ID, else its
// pnp.ids name (through the machine maker map), else the ID.
Text MonitorMakerName(const Text& manufacturerId, const Text& pnpName);

// "内置" for the output technologies of built-in screens, "外接" for the
// others, "" when Windows did not say.
Text ConnectionWords(const Text& outputTechnology);
