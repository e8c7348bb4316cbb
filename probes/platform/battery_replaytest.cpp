#include "probes/platform/battery.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"
#include "probes/platform/testdata/replay_fixture.h"

using fixtures::Lines;

namespace {

Text BatteryNode(const Text& name, const fixtures::Fields& fields) {
  Text out = "        " + name + ":\r\n";
  for (const auto& field : fields) out += "            " + field.first + ": " + field.second + "\r\n";
  return out;
}

Text BatteryOutput(const Text& status, const Text& percentage, const Text& nodes) {
  Text out = fixtures::ToolHeader() + "    Battery:\r\n        AC Power: 'Online'\r\n";
  if (!status.empty()) out += "        Battery Status: " + status + "\r\n";
  if (!percentage.empty()) out += "        Battery Life Percentage: " + percentage + "\r\n";
  return out + nodes;
}

const fixtures::Fields kFirst = {{"Path", "'\\\\?\\acpi#pnp0c0a#1#{72631e54}'"},
                                 {"Name", "'5B10W13975'"},
                                 {"Manufacturer", "'SMP'"},
                                 {"Chemistry", "'LiP'"},
                                 {"Designed Capacity", "'57000 mWh'"},
                                 {"Full Charged Capacity", "'51230 mWh'"},
                                 {"Capacity", "'44870 mWh'"},
                                 {"Voltage", "'12.9 V'"}};

TEST(ProbeBattery, TwoBatteriesInOutputOrder) {
  fixtures::ToolMachine machine;
  machine.Tool("battery",
               BatteryOutput("'Charging'", "'87%'",
                             BatteryNode("BAT0", kFirst) +
                                 BatteryNode("BAT1", {{"Path", "'\\\\?\\acpi#pnp0c0a#2'"},
                                                      {"Name", "'   '"},
                                                      {"Manufacturer", "'  '"},
                                                      {"Designed Capacity", "''"}})));
  std::vector<BatteryInfo> batteries(3);
  BatterySummary summary = ProbeBattery(machine.facts, batteries);
  EXPECT_EQ(summary.status, "Charging");
  EXPECT_EQ(summary.chargeLevel, "87%");
  EXPECT_EQ(ChargingStateWords(summary.status), "正在充电");
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(batteries[0].model, "5B10W13975");
  EXPECT_EQ(batteries[0].maker, "SMP");
  EXPECT_EQ(batteries[0].designCapacity, "57000 mWh");
  EXPECT_EQ(batteries[0].fullChargeCapacity, "51230 mWh");
  EXPECT_EQ(batteries[0].currentCapacity, "44870 mWh");
  // A name of blanks is unknown; a maker of blanks stays as printed.
  EXPECT_EQ(batteries[1].model, "未知");
  EXPECT_EQ(batteries[1].maker, "  ");
  EXPECT_EQ(batteries[1].designCapacity, "未知");
  EXPECT_EQ(batteries[1].fullChargeCapacity, "未知");
  EXPECT_EQ(batteries[1].currentCapacity, "未知");
}

TEST(ProbeBattery, PieceWithoutPathIsSkipped) {
  fixtures::ToolMachine machine;
  machine.Tool("battery", BatteryOutput("'Not Charging'", "",
                                        BatteryNode("BAT0", {{"Name", "'Ghost'"}}) +
                                            BatteryNode("BAT1", kFirst)));
  std::vector<BatteryInfo> batteries;
  BatterySummary summary = ProbeBattery(machine.facts, batteries);
  EXPECT_EQ(summary.chargeLevel, "未知电量");
  ASSERT_EQ(batteries.size(), 1u);
  EXPECT_EQ(batteries[0].model, "5B10W13975");
}

TEST(ProbeBattery, NoBatteryEmptiesTheList) {
  struct Case {
    Text output;
  } cases[] = {
      {""},
      {BatteryOutput("'NO BATTERY'", "'255%'", "")},
      {BatteryOutput("'no battery'", "", BatteryNode("BAT0", kFirst))},
      {fixtures::Fixture("wine-Battery.txt")},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    machine.Tool("battery", c.output);
    std::vector<BatteryInfo> batteries(2);
    BatterySummary summary = ProbeBattery(machine.facts, batteries);
    EXPECT_EQ(summary.status, "");
    EXPECT_EQ(summary.chargeLevel, "");
    EXPECT_TRUE(batteries.empty());
  }
}

TEST(ProbeBattery, StatusWordOutsideTheTableStillShowsTheBattery) {
  fixtures::ToolMachine machine;
  machine.Tool("battery", BatteryOutput("'UNKNOWN'", "'50%'", BatteryNode("BAT0", kFirst)));
  std::vector<BatteryInfo> batteries;
  BatterySummary summary = ProbeBattery(machine.facts, batteries);
  EXPECT_EQ(summary.status, "UNKNOWN");
  EXPECT_EQ(ChargingStateWords(summary.status), "未知");
  EXPECT_EQ(batteries.size(), 1u);
}

}  // namespace
