#include "base/ini_text.h"

#include <algorithm>
#include <string_view>
#include <cstring>
#include <vector>

namespace {

Text TrimSpacesAndTabs(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == Text::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return Text(text.substr(begin, end - begin + 1));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line of an INI file as the reader sees it: without its line end
// (LF, and a CR right before it) and without surrounding blanks and tabs.
struct LineBounds {
  size_t begin = 0, end = 0;  // the trimmed line
  size_t next = 0;            // where the following line starts
};

LineBounds LineAround(std::string_view file, size_t at) {
  LineBounds line;
  size_t start = at == 0 ? 0 : file.rfind('\n', at - 1);
  start = start == Text::npos || at == 0 ? 0 : start + 1;
  size_t end = file.find('\n', at);
  line.next = end == Text::npos ? file.size() : end + 1;
  if (end == Text::npos) end = file.size();
  if (end > start && file[end - 1] == '\r') --end;
  while (start < end && IsBlank(file[start])) ++start;
  while (end > start && IsBlank(file[end - 1])) --end;
  line.begin = start;
  line.end = end;
  return line;
}

// The section a "[name]" line opens.
Text SectionName(std::string_view file, const LineBounds& line) {
  size_t close = file.find(']', line.begin);
  if (close == Text::npos || close >= line.end) close = line.end;
  return TrimSpacesAndTabs(file.substr(line.begin + 1, close - line.begin - 1));
}

// Whether the section that holds the line starting at `lineStart` is named
// `wanted`: the nearest "[" line above it decides; none means no section.
bool InSectionNamed(std::string_view file, size_t lineStart, const Text& wanted) {
  size_t at = lineStart;
  while (at > 0) {
    size_t open = file.rfind('[', at - 1);
    if (open == Text::npos) return false;
    LineBounds line = LineAround(file, open);
    if (line.begin == open) return EqualsIgnoreCase(SectionName(file, line), wanted);
    at = open;
  }
  return false;
}

// Whether the entry line around `at` has the key `wantedKey` (ignoring case)
// in a section named `wantedSection`; `value` then receives its value. `next`
// receives where the following line starts.
bool EntryMatches(std::string_view file, size_t at, const Text& wantedSection, const Text& wantedKey, Text& value,
                  size_t& next) {
  LineBounds line = LineAround(file, at);
  next = line.next;
  if (line.begin == line.end || file[line.begin] == '[') return false;
  size_t equals = file.find('=', line.begin);
  if (equals >= line.end) equals = Text::npos;
  size_t keyEnd = equals == Text::npos ? line.end : equals;
  if (!EqualsIgnoreCase(TrimSpacesAndTabs(file.substr(line.begin, keyEnd - line.begin)), wantedKey)) return false;
  size_t lineStart = file.rfind('\n', line.begin == 0 ? 0 : line.begin - 1);
  lineStart = line.begin == 0 || lineStart == Text::npos ? 0 : lineStart + 1;
  if (!InSectionNamed(file, lineStart, wantedSection)) return false;
  value.clear();
  if (equals == Text::npos) return true;
  value = TrimSpacesAndTabs(file.substr(equals + 1, line.end - equals - 1));
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  return true;
}

// A hash of a key that is the same for keys equal apart from letter case:
// every byte loses the bit that tells an ASCII letter's case.
unsigned int KeyHash(const char* key, size_t length) {
  unsigned long long hash = 0x84222325CBF29CE4ull ^ length;
  for (size_t i = 0; i < length; i += 8) {
    unsigned long long chunk = 0;
    std::memcpy(&chunk, key + i, length - i < 8 ? length - i : 8);
    hash = (hash ^ (chunk & 0xDFDFDFDFDFDFDFDFull)) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
  }
  unsigned int folded = static_cast<unsigned int>(hash ^ (hash >> 32));
  return folded == 0 ? 1 : folded;
}

}  // namespace

IniKeyIndex IndexIniKeys(std::string_view file) {
  IniKeyIndex index;
  // Offsets are kept in 32 bits; a larger file is read line by line.
  if (file.size() >= 0xFFFFFFFFu) return index;
  size_t lines = static_cast<size_t>(std::count(file.begin(), file.end(), '\n')) + 1;
  size_t slots = 16;
  while (slots < lines + lines / 2) slots *= 2;
  index.hashes.assign(slots, 0);
  index.lineBegins.assign(slots, 0);
  const char* data = file.data();
  const size_t size = file.size();
  for (size_t start = 0; start < size;) {
    const void* newline = std::memchr(data + start, '\n', size - start);
    size_t end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - data) : size;
    size_t next = end + 1;
    if (end > start && data[end - 1] == '\r') --end;
    size_t begin = start;
    start = next;
    while (begin < end && IsBlank(data[begin])) ++begin;
    if (begin == end || data[begin] == '[') continue;
    const void* equals = std::memchr(data + begin, '=', end - begin);
    size_t keyEnd = equals ? static_cast<size_t>(static_cast<const char*>(equals) - data) : end;
    while (keyEnd > begin && IsBlank(data[keyEnd - 1])) --keyEnd;
    unsigned int hash = KeyHash(data + begin, keyEnd - begin);
    size_t slot = static_cast<size_t>(hash) & (slots - 1);
    while (index.hashes[slot] != 0) slot = (slot + 1) & (slots - 1);
    index.hashes[slot] = hash;
    index.lineBegins[slot] = static_cast<unsigned int>(begin);
  }
  return index;
}

Text IndexedIniValue(std::string_view file, const IniKeyIndex& index, const Text& section, const Text& key) {
  const Text wantedKey = TrimSpacesAndTabs(key);
  if (wantedKey.empty() || index.hashes.empty()) return IniValueInText(file, section, key);
  const Text wantedSection = TrimSpacesAndTabs(section);
  const unsigned int hash = KeyHash(wantedKey.data(), wantedKey.size());
  const size_t mask = index.hashes.size() - 1;
  std::vector<size_t> candidates;
  for (size_t slot = static_cast<size_t>(hash) & mask; index.hashes[slot] != 0; slot = (slot + 1) & mask)
    if (index.hashes[slot] == hash) candidates.push_back(index.lineBegins[slot]);
  // The first matching line of the file wins.
  std::sort(candidates.begin(), candidates.end());
  Text value;
  size_t next = 0;
  for (size_t begin : candidates)
    if (EntryMatches(file, begin, wantedSection, wantedKey, value, next)) return value;
  return "";
}

Text IniValueInText(std::string_view file, const Text& section, const Text& key) {
  Text wantedSection = TrimSpacesAndTabs(section);
  Text wantedKey = TrimSpacesAndTabs(key);
  bool inSection = false;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == Text::npos) end = file.size();
    Text line(file.substr(start, end - start));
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
