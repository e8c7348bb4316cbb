// Fuzzes the YAML writer's escaping: whatever bytes a key or value holds,
// every printed line ends in CR LF and no bare CR or LF leaks into a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tool/yaml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text bytes(reinterpret_cast<const char*>(data), size);
  size_t cut = size / 2;
  Text key = bytes.substr(0, cut);
  Text value = bytes.substr(cut);
  YamlWriter writer;
  YamlNode& section = AddYamlChild(writer.root, "Section");
  YamlNode& row = AddYamlRow(section, key.empty() ? "Row" : key);
  SetYamlText(row, key.empty() ? "Key" : key, value);
  TextList items;
  for (size_t begin = 0; begin <= value.size();) {
    size_t comma = value.find(',', begin);
    if (comma == Text::npos) comma = value.size();
    items.push_back(value.substr(begin, comma - begin));
    begin = comma + 1;
  }
  SetYamlList(row, "List", items);
  AddYamlError(writer, value);
  Text out = FormatYamlDocument(writer);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\n' && (i == 0 || out[i - 1] != '\r')) std::abort();
    if (out[i] == '\r' && (i + 1 >= out.size() || out[i + 1] != '\n')) std::abort();
  }
  if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) std::abort();
  return 0;
}
