// Batteries from the report tool.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

BatterySummary ProbeBattery(MachineFacts& facts, std::vector<BatteryInfo>& batteries);
// The same from the tool's " --Battery" output.
BatterySummary ReadBatteries(const Text& toolOutput, std::vector<BatteryInfo>& batteries);
Text ChargingStateWords(const Text& status);
