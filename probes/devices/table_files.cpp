#include "probes/devices/table_files.h"

namespace {

Text TrimSpacesAndTabs(const Text& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == Text::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

Text IniValueInText(const Text& file, const Text& section, const Text& key) {
  Text wantedSection = TrimSpacesAndTabs(section);
  Text wantedKey = TrimSpacesAndTabs(key);
  bool inSection = false;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == Text::npos) end = file.size();
    Text line = file.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = TrimSpacesAndTabs(line);
    if (line.empty()) continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      Text name = TrimSpacesAndTabs(line.substr(1, close == Text::npos ? Text::npos : close - 1));
      inSection = EqualsIgnoreCase(name, wantedSection);
      continue;
    }
    if (!inSection) continue;
    size_t equals = line.find('=');
    Text lineKey = TrimSpacesAndTabs(line.substr(0, equals));
    if (!EqualsIgnoreCase(lineKey, wantedKey)) continue;
    if (equals == Text::npos) return "";
    Text value = TrimSpacesAndTabs(line.substr(equals + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return "";
}
