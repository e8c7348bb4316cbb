#include "tool/tool_files.h"

#include <cstdio>

const char kToolVersion[] = "1.0.0";

Text ReadWholeFile(const Text& path, int* ok) {
  if (ok) *ok = 0;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  Text content;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return "";
  if (ok) *ok = 1;
  return content;
}

Text ReadFileHead(const Text& path, size_t limit) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  Text head(limit, '\0');
  size_t n = limit ? std::fread(&head[0], 1, limit, file) : 0;
  std::fclose(file);
  head.resize(n);
  return head;
}

Text IdListVersion(const Text& idList) {
  // Only the comment block at the top is looked at.
  size_t limit = idList.size() < kIdListHeadBytes ? idList.size() : kIdListHeadBytes;
  size_t at = 0;
  while (at < limit) {
    size_t end = idList.find('\n', at);
    if (end == Text::npos) end = idList.size();
    Text line = idList.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t key = line.find("Version:");
    if (!line.empty() && line[0] == '#' && key != Text::npos) {
      Text value = line.substr(key + 8);
      size_t first = value.find_first_not_of(" \t");
      if (first == Text::npos) return "";
      size_t last = value.find_last_not_of(" \t");
      return value.substr(first, last - first + 1);
    }
    at = end + 1;
  }
  return "";
}
