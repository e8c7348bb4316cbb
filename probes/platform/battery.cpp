// Placeholder: answers empty until this probe is written.
#include "probes/platform/battery.h"

BatterySummary ProbeBattery(const Text&, std::vector<BatteryInfo>&) { return {}; }
Text ChargingStateWords(const Text&) { return ""; }
