// Where the device name tables are written: next to the report tool.
#pragma once
#include "base/text.h"

// The tool's folder up to and including its last backslash (one trailing
// backslash of the path itself is dropped first).
Text ToolFolder(const Text& toolPath);

// The tool's folder, then "\GraphicsLoad.dll" or "\NetworkLoad.dll"; ""
// unless that folder is a full path on a drive ("C:\..."): with no tool
// (an empty path) there is no table either, never one at the root of the
// current drive.
Text DisplayTablePath(const Text& toolPath);
Text NetworkTablePath(const Text& toolPath);
