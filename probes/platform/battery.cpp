// Batteries from the report tool's battery output.
#include "probes/platform/battery.h"

#include <string>

#include "base/numbers.h"
#include "base/tool_output_keys.h"

namespace {

Text OrUnknown(const Text& value) { return value.empty() ? Text("未知") : value; }

// An absolute capacity as the tool prints it ("57000 mWh"); 0 for a
// relative one (no unit), a missing one or anything else.
unsigned long long MilliwattHours(const Text& value) {
  const Text unit = tool_keys::kMilliwattHours;
  if (value.size() <= unit.size() || value.compare(value.size() - unit.size(), unit.size(), unit) != 0) return 0;
  const Text digits = value.substr(0, value.size() - unit.size());
  if (digits.size() > 10 || digits.find_first_not_of("0123456789") != Text::npos) return 0;
  unsigned long long number = std::stoull(digits);
  return number == 0xFFFFFFFFull ? 0 : number;
}

}  // namespace

Text BatteryHealthText(const Text& designCapacity, const Text& fullChargeCapacity) {
  const unsigned long long design = MilliwattHours(designCapacity);
  const unsigned long long full = MilliwattHours(fullChargeCapacity);
  if (design == 0 || full == 0) return "未知";
  double percent = RoundForDisplay(static_cast<double>(full) * 100.0 / static_cast<double>(design), 0);
  if (percent > 100) percent = 100;
  return IntegerToText(static_cast<long long>(percent)) + "%";
}

Text BatteryCycleCountText(const Text& cycles) {
  if (cycles.empty() || cycles.size() > 10 || cycles.find_first_not_of("0123456789") != Text::npos) return "未知";
  unsigned long long count = std::stoull(cycles);
  return count == 0 ? Text("未知") : IntegerToText(static_cast<long long>(count));
}

BatterySummary ProbeBattery(MachineFacts& facts, std::vector<BatteryInfo>& batteries) {
  return ReadBatteries(facts.ToolOutput(" --Battery"), batteries);
}

BatterySummary ReadBatteries(const Text& toolOutput, std::vector<BatteryInfo>& batteries) {
  using namespace tool_keys;
  Text output = UnquoteToolText(toolOutput);
  BatterySummary summary;
  batteries.clear();
  Text status = ToolValue(output, kBatteryStatus);
  if (status.empty() || UpperAscii(status) == kNoBattery) return summary;
  summary.status = status;
  summary.chargeLevel = ToolValue(output, kBatteryLifePercentage);
  if (summary.chargeLevel.empty()) summary.chargeLevel = "未知电量";
  for (const Text& piece : SplitText(output, IndentedKey(kBatteryNode))) {
    if (ToolValue(piece, kBatteryPath).empty()) continue;
    BatteryInfo battery;
    battery.model = ToolValue(piece, kBatteryName);
    if (RemoveAllBlanks(battery.model).empty()) battery.model = "未知";
    battery.maker = OrUnknown(ToolValue(piece, kBatteryManufacturer));
    battery.designCapacity = OrUnknown(ToolValue(piece, kBatteryDesignedCapacity));
    battery.fullChargeCapacity = OrUnknown(ToolValue(piece, kBatteryFullChargedCapacity));
    battery.currentCapacity = OrUnknown(ToolValue(piece, kBatteryCapacity));
    battery.health = BatteryHealthText(ToolValue(piece, kBatteryDesignedCapacity),
                                       ToolValue(piece, kBatteryFullChargedCapacity));
    battery.cycleCount = BatteryCycleCountText(ToolValue(piece, kBatteryChargeCycles));
    batteries.push_back(battery);
  }
  return summary;
}

Text ChargingStateWords(const Text& status) {
  if (EqualsIgnoreCase(status, tool_keys::kNoBattery)) return "无电池";
  if (EqualsIgnoreCase(status, tool_keys::kCharging)) return "正在充电";
  if (EqualsIgnoreCase(status, tool_keys::kNotCharging)) return "未充电";
  return "未知";
}
