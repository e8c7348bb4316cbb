#include <windows.h>

#include <cstring>
#include <vector>

#include "osinfo/file_version.h"

Text ReadFileVersion(const Text& path, Text& errorMessage) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size < 1) {
    errorMessage = kVersionSizeFailed;
    return "";
  }
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) {
    errorMessage = kVersionInfoFailed;
    return "";
  }
  void* table = nullptr;
  UINT tableLength = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &table, &tableLength) || !table) {
    errorMessage = kVersionQueryFailed;
    return "";
  }
  Text key = VersionTranslationKey(Text(static_cast<const char*>(table), tableLength < 4 ? tableLength : 4));
  Text subBlock = "\\StringFileInfo\\" + key + "\\FileVersion";
  void* value = nullptr;
  UINT valueLength = 0;
  if (!VerQueryValueA(block.data(), subBlock.c_str(), &value, &valueLength) || !value) return "";
  // The string lies inside the block; stop at its zero or at the block's end.
  const char* begin = static_cast<const char*>(value);
  const char* end = block.data() + block.size();
  if (begin < block.data() || begin >= end) return "";
  const void* zero = std::memchr(begin, 0, static_cast<size_t>(end - begin));
  return Text(begin, zero ? static_cast<const char*>(zero) : end);
}
