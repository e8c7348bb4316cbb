// The two device name tables (display adapters, network adapters): written
// next to the report tool when a probe has devices, then read entry by entry.
#pragma once
#include "base/lookup_key.h"
#include "base/text.h"

// The tool's folder up to and including its last backslash (one trailing
// backslash of the path itself is dropped first).
Text ToolFolder(const Text& toolPath);

// Where the tables are written: the tool's folder, then "\GraphicsLoad.dll"
// or "\NetworkLoad.dll".
Text DisplayTablePath(const Text& toolPath);
Text NetworkTablePath(const Text& toolPath);

// Writes the carried table byte for byte to its path; failures are ignored.
void WriteDisplayNameTable(const Text& toolPath);
void WriteNetworkNameTable(const Text& toolPath);

// The lookup key of an ID text (2 x bytes + 9 upper-case hex characters; ""
// for an ID that is only blanks).
Text MakeLookupKey(const Text& id);

// The table name of a hardware ID: the full ID first, then (not for vendor
// 1002) the first three and the first two "&" parts. "" when none is found.
Text LookupDeviceName(const Text& hardwareId, const Text& tablePath, const Text& vendorId,
                      const Text& section);
