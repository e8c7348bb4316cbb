// The work folder and the files the report tool needs in it.
#pragma once
#include "report/text.h"

// Sets WorkFolder, ToolPath and RegExePath and writes the payload files.
void ExtractPayloads();
// 1 when every folder along the path exists afterwards.
int CreateFolderPath(const Text& path);
