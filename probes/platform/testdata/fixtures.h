// Helpers for the platform probe tests: report-tool output written the way
// the tool prints it (CR LF lines, fixed indents), and fixture files.
#pragma once
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "tests/test_paths.h"

namespace fixtures {

using Fields = std::vector<std::pair<Text, Text>>;

// Lines joined by CR LF, the last one ended too.
inline Text Lines(std::initializer_list<Text> lines) {
  Text out;
  for (const Text& line : lines) out += line + "\r\n";
  return out;
}

// One SMBIOS table row as the tool prints it: "- Table:" at 8 blanks, its
// keys at 12. Values are printed as given (quote them where the tool would).
inline Text SmbiosTable(int type, const Text& description, const Fields& fields) {
  Text out = "        - Table:\r\n";
  out += "            Table Type: " + std::to_string(type) + "\r\n";
  out += "            Table Length: 27\r\n";
  out += "            Description: " + description + "\r\n";
  for (const auto& field : fields) out += "            " + field.first + ": " + field.second + "\r\n";
  return out;
}

// The lines before the first section.
inline Text ToolHeader() {
  return Lines({"---", "Tarnbiosinfo:", "    Version: 1.0", "    Error: [  ]"});
}

// SMBIOS output with an end-of-table row after the given tables, so that
// every given table is followed by "Table:".
inline Text Smbios(std::initializer_list<Text> tables) {
  Text out = ToolHeader() + "    SMBIOS:\r\n";
  for (const Text& table : tables) out += table;
  out += SmbiosTable(127, "End-of-Table", {});
  return out;
}

inline Text ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A file of probes/platform/testdata.
inline Text Fixture(const std::string& name) {
  return ReadFile(SourcePath("probes/platform/testdata/" + name));
}

}  // namespace fixtures
