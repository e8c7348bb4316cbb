// The values the root carries before the sections: the tool's name and
// version, the Windows version, and the versions of the ID lists next to it.
#pragma once
#include "tool/yaml_writer.h"

void AddToolHeader(YamlWriter& writer);
// Makes the process load DLLs from the system folder only (no current or
// application folder); called first thing at start.
void RestrictDllSearch();
