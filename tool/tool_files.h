// Files the tool reads: the ID lists next to Tarnbiosinfo.exe and saved tables.
#pragma once
#include "base/text.h"

extern const char kToolVersion[];

// The tool's own folder with a trailing backslash ("" when unknown).
Text ToolFolder();
// The whole content of a file in the tool's folder, "" when missing.
Text ReadToolFolderFile(const Text& name);
// The whole content of a file (ANSI path), "" when it cannot be read; `ok`
// tells the two apart when given.
Text ReadWholeFile(const Text& path, int* ok = nullptr);

// At most the first `limit` bytes of a file, "" when it cannot be read.
Text ReadFileHead(const Text& path, size_t limit);
// The first `limit` bytes of a file in the tool's folder.
Text ReadToolFolderFileHead(const Text& name, size_t limit);

// The "# Version: 2026.03.06" line of an ID list (pci.ids, usb.ids,
// jep106.ids), "" when there is none in its first kIdListHeadBytes bytes.
const size_t kIdListHeadBytes = 4096;
Text IdListVersion(const Text& idList);

// Casts an address from GetProcAddress to its function type without a
// warning about incompatible function types.
template <typename Function, typename Address>
Function ProcedureCast(Address address) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(address));
}
