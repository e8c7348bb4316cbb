#include "system/tool_run_order.h"

#include <gtest/gtest.h>

TEST(ToolRunOrder, RunsThatWaitForASystemComponentStartFirst) {
  struct Case {
    TextList options;
    std::vector<size_t> order;
  } cases[] = {
      {{" --smbios", " --cpu", " --sys", " --uefi", " --pci=03", " --gpu", " --pci=02", " --disk=NO-SMART,HD",
        " --Battery", " --audio", " --device"},
       {5, 9, 0, 1, 2, 3, 4, 6, 7, 8, 10}},
      {{" --smbios", " --cpu", " --audio"}, {2, 0, 1}},  // no --gpu
      {{" --smbios", " --cpu"}, {0, 1}},
      {{}, {}},
      // Only the exact option strings count.
      {{" --gpux", " --GPU", " --gpu"}, {2, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolRunStartOrder(c.options), c.order) << c.options.size();
}
