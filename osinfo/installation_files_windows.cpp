#include <windows.h>

#include <vector>

#include "osinfo/installation_files.h"

int InstallationFileExists(const Text& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

Text ReadMarkerConfigName(const Text& markerPath) {
  // The reader reports a cut value by returning size - 1: grow and ask again.
  for (DWORD size = 1024; size <= 65536; size *= 4) {
    std::vector<char> buffer(size, '\0');
    DWORD length = GetPrivateProfileStringA("Config", "Name", "", buffer.data(), size, markerPath.c_str());
    if (length < size - 1 || size == 65536) return Text(buffer.data(), length < size ? length : size - 1);
  }
  return "";
}
