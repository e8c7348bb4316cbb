// The reference drives of smart_drives.txt (written by make_smart_drives.py
// from the real drives' facts), for the tests.
#pragma once
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "tests/test_paths.h"

namespace smart_drives {

inline Text FromHex(const std::string& hex) {
  Text bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// One reference drive of tool/testdata/smart_drives.txt (made from the real
// drives' facts by make_smart_drives.py).
struct Drive {
  std::string name, kind;
  Text nvmeLog, smartData, smartThresholds;
  std::map<int, Text> statsPages;
  std::vector<std::vector<std::string>> fields, attrs, stats;
  std::map<std::string, std::string> expect;
};

inline std::vector<Drive> ReadDrives() {
  std::vector<Drive> drives;
  std::ifstream file(SourcePath("tool/testdata/smart_drives.txt"));
  std::string line;
  Drive d;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty()) continue;
    if (w[0] == "drive") d = Drive(), d.name = w[1];
    else if (w[0] == "kind") d.kind = w[1];
    else if (w[0] == "nvme-log") d.nvmeLog = FromHex(w[1]);
    else if (w[0] == "smart-data") d.smartData = FromHex(w[1]);
    else if (w[0] == "smart-thresholds") d.smartThresholds = FromHex(w[1]);
    else if (w[0] == "stats-page") d.statsPages[std::stoi(w[1])] = FromHex(w[2]);
    else if (w[0] == "field") d.fields.push_back(w);
    else if (w[0] == "attr") d.attrs.push_back(w);
    else if (w[0] == "stat") d.stats.push_back(w);
    else if (w[0] == "expect") d.expect[w[1]] = w[2];
    else if (w[0] == "end") drives.push_back(d);
  }
  return drives;
}

inline const Drive* FindDrive(const std::vector<Drive>& drives, const std::string& prefix) {
  for (const Drive& d : drives)
    if (d.name.rfind(prefix, 0) == 0) return &d;
  return nullptr;
}

}  // namespace smart_drives
