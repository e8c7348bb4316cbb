#include "system/file_version.h"

#include <cstdint>
#include <cstdio>

const char kVersionSizeFailed[] = "GetFileVersionInfoSize（获取信息长度）失败";
const char kVersionInfoFailed[] = "GetFileVersionInfo（获取信息）失败";
const char kVersionQueryFailed[] = "VerQueryValue（查询Version）失败";

Text VersionTranslationKey(const Text& translationTable) {
  uint32_t b[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4 && i < translationTable.size(); ++i)
    b[i] = static_cast<unsigned char>(translationTable[i]);
  uint32_t key = b[2] + b[3] * 0x100u + b[0] * 0x10000u + b[1] * 0x1000000u;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(key));
  return digits;
}
