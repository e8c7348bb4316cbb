// Host tests only: the recorded machines under tests/machines, by folder
// name, and a test name made of one.
#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_paths.h"

inline std::vector<std::string> RecordedMachineNames() {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/machines"), ignored))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "tool2-desktop" becomes "tool2_desktop": test names hold letters, digits and "_".
inline std::string MachineTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}
