#include "probes/platform/battery.h"

#include <gtest/gtest.h>

namespace {

TEST(ChargingStateWords, WholeStatusIgnoringCase) {
  struct Case {
    Text status, words;
  } cases[] = {
      {"NO BATTERY", "无电池"}, {"no battery", "无电池"},  {"Charging", "正在充电"},
      {"CHARGING", "正在充电"}, {"Charging ", "未知"},     {"Not Charging", "未充电"},
      {"not charging", "未充电"}, {"Online", "未知"},     {"", "未知"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChargingStateWords(c.status), c.words) << c.status;
}

TEST(BatteryHealthText, FullAgainstDesignRoundedAndCapped) {
  struct Case {
    Text design, full, health;
  } cases[] = {
      {"57000 mWh", "54210 mWh", "95%"},   // 95.1
      {"50000 mWh", "47250 mWh", "95%"},   // 94.5: halves round up
      {"50000 mWh", "47249 mWh", "94%"},
      {"45000 mWh", "47000 mWh", "100%"},  // new batteries report more than their design
      {"57000 mWh", "57000 mWh", "100%"},
      {"57000 mWh", "200 mWh", "0%"},
      {"", "54210 mWh", "未知"},
      {"57000 mWh", "", "未知"},
      {"0 mWh", "54210 mWh", "未知"},
      {"57000 mWh", "0 mWh", "未知"},
      {"4294967295 mWh", "54210 mWh", "未知"},
      {"100", "95", "未知"},               // relative capacities carry no unit
      {"未知", "54210 mWh", "未知"},
      {"57 000 mWh", "54210 mWh", "未知"},
      {"99999999999 mWh", "54210 mWh", "未知"},
  };
  for (const Case& c : cases) EXPECT_EQ(BatteryHealthText(c.design, c.full), c.health) << c.design << " " << c.full;
}

TEST(BatteryCycleCountText, ZeroOrMissingMeansNoCounter) {
  struct Case {
    Text cycles, words;
  } cases[] = {{"213", "213"}, {"1", "1"}, {"0", "未知"}, {"", "未知"}, {"abc", "未知"}, {"-5", "未知"}};
  for (const Case& c : cases) EXPECT_EQ(BatteryCycleCountText(c.cycles), c.words) << c.cycles;
}

TEST(ReadBatteries, HealthAndCyclesPerBattery) {
  const Text output =
      "    Battery:\r\n        Battery Status: 'Charging'\r\n        BAT0:\r\n"
      "            Path: 'a'\r\n            Name: 'A'\r\n"
      "            Designed Capacity: '57000 mWh'\r\n            Full Charged Capacity: '54210 mWh'\r\n"
      "            Charge cycles: 213\r\n        BAT1:\r\n"
      "            Path: 'b'\r\n            Name: 'B'\r\n"
      "            Designed Capacity: '100'\r\n            Full Charged Capacity: '93'\r\n";
  std::vector<BatteryInfo> batteries;
  ReadBatteries(output, batteries);
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(batteries[0].health, "95%");
  EXPECT_EQ(batteries[0].cycleCount, "213");
  EXPECT_EQ(batteries[1].health, "未知");
  EXPECT_EQ(batteries[1].cycleCount, "未知");
}

}  // namespace
