#include "system/name_table_files.h"

Text ToolFolder(const Text& toolPath) {
  Text path = toolPath;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  size_t last = path.rfind('\\');
  return last == Text::npos ? "" : path.substr(0, last + 1);
}

Text DisplayTablePath(const Text& toolPath) { return ToolFolder(toolPath) + "\\GraphicsLoad.dll"; }
Text NetworkTablePath(const Text& toolPath) { return ToolFolder(toolPath) + "\\NetworkLoad.dll"; }
