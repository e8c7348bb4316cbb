#include "tests/golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void ExpectGoldenFile(const std::string& path, const std::string& bytes) {
  const char* update = std::getenv("KX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; write it with KX_UPDATE_GOLDEN=1";
  std::ostringstream stored;
  stored << in.rdbuf();
  EXPECT_TRUE(stored.str() == bytes) << path << " differs from what the tool prints:\n" << bytes;
}
