/*
 * Turns the tool's per-drive health output into one line of Chinese words for each drive.
 * ReadDiskHealth unquotes the output, cuts it at each disk row, takes the drive number from the
 * physical drive path and hands the piece to DiskHealthWords. DiskHealthWords either gives the
 * reason a drive's state was not read, or lists WarningReasons and then adds life, power-on,
 * written bytes and temperature when the piece holds them. Numeric values are used only when they
 * are plain digit strings, so a malformed value is left out instead of being shown.
 */
#include "probes/devices/disk_health.h"

#include <cstdio>
#include <cstdlib>

#include "base/health_output_keys.h"
#include "base/numbers.h"

namespace {

using namespace tool_keys;

// A whole number the tool printed, or -1 when there is none.
bool Number(const Text& piece, ToolKey key, unsigned long long& value) {
  // Returns false and leaves `value` untouched when the text is empty or holds anything but
  // digits, so "-5" or "12 " counts as no number.
  Text text = ToolValue(piece, key);
  if (text.empty() || text.find_first_not_of("0123456789") != Text::npos) return false;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

Text Decimal(unsigned long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llu", value);
  return buffer;
}

// Decimal units, one decimal: TB from 1 TB, else GB.
Text WrittenText(unsigned long long bytes) {
  // Switches to TB at exactly 10^12 bytes: 12345678901234 shows as 12.3TB, while 999949999999
  // stays in GB and shows as 999.9GB.
  const bool tera = bytes >= 1000000000000ull;
  const double amount = static_cast<double>(bytes) / (tera ? 1e12 : 1e9);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f%s", RoundForDisplay(amount, 1), tera ? "TB" : "GB");
  return buffer;
}

// Every state not named here, such as "Failed", falls back to 查询失败.
Text UnreadableReason(const Text& state) {
  if (state == kHealthUsb) return "USB 硬盘";
  if (state == kHealthRaid) return "RAID/RST 模式";
  if (state == kHealthNoProtocolQuery) return "系统不支持";
  if (state == kHealthNoAnswer) return "未响应";
  if (state == kHealthNoSmart) return "不支持";
  return "查询失败";
}

// Reasons come in a fixed order: critical warning, percentage used, media errors, the three sector
// counts, then failing attributes.
TextList WarningReasons(const Text& piece) {
  TextList reasons;
  unsigned long long n = 0;
  if (Number(piece, kHealthCriticalWarning, n) && n != 0) {
    char hex[32];
    // At least two hex digits: a critical warning of 4 prints as 0x04.
    std::snprintf(hex, sizeof hex, "0x%02llX", n);
    reasons.push_back(Text("严重警告 ") + hex);
  }
  // Only a wear of 100% or more is a warning; 2% adds nothing.
  if (Number(piece, kHealthPercentageUsed, n) && n >= 100) reasons.push_back("已用寿命 " + Decimal(n) + "%");
  // Media errors may be wider than 64 bits: the digits as printed.
  Text media = ToolValue(piece, kHealthMediaErrors);
  // Requires digits only and at least one non-zero digit, so "0" or "000" adds no reason; leading
  // zeros are cut from the shown count.
  if (!media.empty() && media.find_first_not_of('0') != Text::npos &&
      media.find_first_not_of("0123456789") == Text::npos)
    reasons.push_back("介质错误 " + media.substr(media.find_first_not_of('0')));
  if (Number(piece, kHealthReallocated, n) && n != 0) reasons.push_back("重新分配扇区 " + Decimal(n));
  if (Number(piece, kHealthPending, n) && n != 0) reasons.push_back("待映射扇区 " + Decimal(n));
  if (Number(piece, kHealthOfflineUncorrectable, n) && n != 0) reasons.push_back("无法校正扇区 " + Decimal(n));
  Text failing = ToolValue(piece, kHealthFailingAttributes);
  // Any digit in the list counts as failing: "[ 5, 197 ]" warns, "[  ]" does not.
  if (failing.find_first_of("0123456789") != Text::npos) reasons.push_back("SMART 已判定故障");
  return reasons;
}

}  // namespace

Text DiskHealthWords(const Text& piece) {
  const Text state = ToolValue(piece, kHealthState);
  // A piece with no state gives "", and ReadDiskHealth then drops that drive.
  if (state.empty()) return "";
  if (state != kHealthRead) return "健康: 无法读取 (" + UnreadableReason(state) + ")";

  Text words = "健康: ";
  TextList reasons = WarningReasons(piece);
  if (reasons.empty()) {
    words += "良好";
  } else {
    words += "警告 (";
    for (size_t i = 0; i < reasons.size(); ++i) words += (i ? ", " : "") + reasons[i];
    words += ")";
  }
  unsigned long long n = 0;
  // A life value above 100 is not shown.
  if (Number(piece, kHealthLifeLeft, n) && n <= 100) words += "  寿命: " + Decimal(n) + "%";
  unsigned long long hours = 0, cycles = 0;
  const bool hasHours = Number(piece, kHealthPowerOnHours, hours);
  const bool hasCycles = Number(piece, kHealthPowerCycles, cycles);
  if (hasHours || hasCycles) {
    words += "  通电: ";
    // Hours above kMostPlausiblePowerOnHours show as 时数不可信, but exactly 200000 still shows as
    // hours; the cycle count after "/" is shown either way.
    if (hasHours) words += hours > kMostPlausiblePowerOnHours ? Text("时数不可信") : Decimal(hours) + "小时";
    if (hasHours && hasCycles) words += "/";
    if (hasCycles) words += Decimal(cycles) + "次";
  }
  if (Number(piece, kHealthBytesWritten, n)) words += "  写入: " + WrittenText(n);
  Text temperature = ToolValue(piece, kHealthTemperature);
  // Kept as text, not parsed, so a sign is allowed: "-5" gives -5℃.
  if (!temperature.empty() && temperature.find_first_not_of("-0123456789") == Text::npos)
    words += "  温度: " + temperature + "℃";
  return words;
}

std::map<int, Text> ReadDiskHealth(const Text& toolOutput) {
  std::map<int, Text> lines;
  const Text output = UnquoteToolText(toolOutput);
  for (const Text& piece : SplitIgnoringCase(output, RowMarker(kHealthRow))) {
    const Text number = LineAfter(piece, kPhysicalDrivePrefix);
    // Only 1 to 4 digits are accepted, so atoi cannot overflow and "PhysicalDriveX" or a piece
    // with no path is skipped.
    if (number.empty() || number.find_first_not_of("0123456789") != Text::npos || number.size() > 4) continue;
    const Text words = DiskHealthWords(piece);
    // Drives whose words are empty get no entry; a later piece with the same number overwrites an
    // earlier one.
    if (!words.empty()) lines[std::atoi(number.c_str())] = words;
  }
  return lines;
}
