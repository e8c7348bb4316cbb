#include "system/name_table_files.h"

Text ToolFolder(const Text& toolPath) {
  Text path = toolPath;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  size_t last = path.rfind('\\');
  return last == Text::npos ? "" : path.substr(0, last + 1);
}

namespace {

// A folder on a drive named by its letter: "C:\..." (not the current
// folder, the current drive's root, a drive's current folder or a share).
bool IsFullDrivePath(const Text& folder) {
  if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\') return false;
  char letter = folder[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

Text TablePathIn(const Text& toolPath, const char* fileName) {
  Text folder = ToolFolder(toolPath);
  return IsFullDrivePath(folder) ? folder + fileName : "";
}

}  // namespace

Text DisplayTablePath(const Text& toolPath) { return TablePathIn(toolPath, "\\GraphicsLoad.dll"); }
Text NetworkTablePath(const Text& toolPath) { return TablePathIn(toolPath, "\\NetworkLoad.dll"); }
