// Batteries from the report tool's battery output.
#include "probes/platform/battery.h"


namespace {

Text FieldValue(const Text& text, const Text& key) { return TextBetween(text, key, "\r\n"); }

Text OrUnknown(const Text& value) { return value.empty() ? Text("未知") : value; }

}  // namespace

BatterySummary ProbeBattery(MachineFacts& facts, std::vector<BatteryInfo>& batteries) {
  return ReadBatteries(facts.ToolOutput(" --Battery"), batteries);
}

BatterySummary ReadBatteries(const Text& toolOutput, std::vector<BatteryInfo>& batteries) {
  Text output = ReplaceText(toolOutput, "'", "");
  BatterySummary summary;
  batteries.clear();
  Text status = FieldValue(output, "        Battery Status: ");
  if (status.empty() || UpperAscii(status) == "NO BATTERY") return summary;
  summary.status = status;
  summary.chargeLevel = FieldValue(output, "        Battery Life Percentage: ");
  if (summary.chargeLevel.empty()) summary.chargeLevel = "未知电量";
  for (const Text& piece : SplitText(output, "        BAT")) {
    if (FieldValue(piece, "            Path: ").empty()) continue;
    BatteryInfo battery;
    battery.model = FieldValue(piece, "            Name: ");
    if (RemoveAllBlanks(battery.model).empty()) battery.model = "未知";
    battery.maker = OrUnknown(FieldValue(piece, "            Manufacturer: "));
    battery.designCapacity = OrUnknown(FieldValue(piece, "            Designed Capacity: "));
    battery.fullChargeCapacity = OrUnknown(FieldValue(piece, "            Full Charged Capacity: "));
    battery.currentCapacity = OrUnknown(FieldValue(piece, "            Capacity: "));
    batteries.push_back(battery);
  }
  return summary;
}

Text ChargingStateWords(const Text& status) {
  if (EqualsIgnoreCase(status, "NO BATTERY")) return "无电池";
  if (EqualsIgnoreCase(status, "Charging")) return "正在充电";
  if (EqualsIgnoreCase(status, "Not Charging")) return "未充电";
  return "未知";
}
