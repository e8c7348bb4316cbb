#include "tool/tool_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(ToolFiles, ReadFileHeadStopsAtTheLimit) {
  std::string big = "# Version: 2026.03.06\n" + std::string(20000, 'x');
  std::string path = WriteTempFile("kx_head_test.ids", big);
  struct Case {
    size_t limit;
    size_t expected;
  } cases[] = {{0, 0}, {1, 1}, {4096, 4096}, {big.size(), big.size()}, {big.size() + 100, big.size()}};
  for (const Case& c : cases) {
    Text head = ReadFileHead(path, c.limit);
    EXPECT_EQ(c.expected, head.size()) << c.limit;
    EXPECT_EQ(big.substr(0, c.expected), head) << c.limit;
  }
  EXPECT_EQ("", ReadFileHead(path + ".missing", 4096));
  std::remove(path.c_str());
}

// The header reads only the head of each list: it must find the same
// version as the whole list, also when the version line runs past the
// first kIdListHeadBytes bytes.
TEST(ToolFiles, VersionFromTheHeadMatchesTheWholeList) {
  std::string padding(kIdListHeadBytes - 12, '#');
  padding.back() = '\n';
  std::string lists[] = {
      "#\n#\tList of PCI ID's\n#\n#\tVersion: 2023.04.10\n#\tDate:    2023-04-10\n" + std::string(50000, 'a'),
      padding + "# Version: 2024.01.01 and a long tail\n" + std::string(9000, 'b'),
      std::string(9000, '\n'),
  };
  for (const std::string& list : lists) {
    std::string path = WriteTempFile("kx_version_test.ids", list);
    EXPECT_EQ(IdListVersion(ReadWholeFile(path)), IdListVersion(ReadFileHead(path, 2 * kIdListHeadBytes)));
    std::remove(path.c_str());
  }
  EXPECT_EQ("2024.01.01 and a long tail", IdListVersion(lists[1]));
}

}  // namespace
