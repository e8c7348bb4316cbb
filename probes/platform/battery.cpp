// Batteries from the report tool's battery output.
#include "probes/platform/battery.h"

#include "base/tool_output_keys.h"

namespace {

Text OrUnknown(const Text& value) { return value.empty() ? Text("未知") : value; }

}  // namespace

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
