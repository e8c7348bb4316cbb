#include "system/tool_run_order.h"

std::vector<size_t> ToolRunStartOrder(const TextList& options) {
  std::vector<size_t> order;
  for (const char* slow : {" --gpu", " --audio"})
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i] == slow) order.push_back(i);
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i] != " --gpu" && options[i] != " --audio") order.push_back(i);
  return order;
}
