#include <windows.h>

#include "tool/tool_files.h"

Text ToolFolder() {
  char path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "";
  Text folder(path, n);
  size_t slash = folder.find_last_of("\\/");
  if (slash == Text::npos) return "";
  return folder.substr(0, slash + 1);
}

Text ReadToolFolderFile(const Text& name) {
  Text folder = ToolFolder();
  if (folder.empty()) return "";
  return ReadWholeFile(folder + name);
}

Text ReadToolFolderFileHead(const Text& name, size_t limit) {
  Text folder = ToolFolder();
  if (folder.empty()) return "";
  return ReadFileHead(folder + name, limit);
}
