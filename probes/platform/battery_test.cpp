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

}  // namespace
