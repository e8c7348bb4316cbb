// Batteries from the report tool.
#pragma once
#include <vector>

#include "probes/records.h"
#include "system/machine_facts.h"

BatterySummary ProbeBattery(MachineFacts& facts, std::vector<BatteryInfo>& batteries);
// The same from the tool's " --Battery" output.
BatterySummary ReadBatteries(const Text& toolOutput, std::vector<BatteryInfo>& batteries);
Text ChargingStateWords(const Text& status);
// The health of a battery: full-charge capacity against design capacity,
// both as the tool prints them ("54210 mWh"), rounded to a whole percent and
// at most "100%"; "未知" when either is missing or relative.
Text BatteryHealthText(const Text& designCapacity, const Text& fullChargeCapacity);
// The tool's charge cycles ("213"); "未知" when missing or 0 (no counter).
Text BatteryCycleCountText(const Text& cycles);
