// Files of a Windows installation that the version reader looks at besides
// the registry: the SOFTWARE hive of an offline installation and the marker
// file under its Windows folder.
#pragma once
#include "base/text.h"

// True when a file (not a folder) exists at the path.
bool InstallationFileExists(const Text& path);
// Section "Config", key "Name" of the INI file at the path; "" when absent.
Text ReadMarkerConfigName(const Text& markerPath);
