#include "probes/devices/disk_health.h"

#include <gtest/gtest.h>

namespace {

// A drive's row as the tool prints it, its values at 12 blanks.
Text Piece(const TextList& values) {
  Text piece = "        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive0'\r\n";
  for (const Text& v : values) piece += "            " + v + "\r\n";
  return piece;
}

TEST(DiskHealth, Words) {
  struct Case {
    TextList values;
    const char* words;
  } cases[] = {
      // Samsung 970 EVO: media errors count; its life, hours and writes shown.
      {{"State: Read", "Power On Hours: 5762", "Power Cycles: 2103", "Bytes Written: 39860813824000",
        "Temperature: 32", "Life Left: 98", "Critical Warning: 0", "Percentage Used: 2", "Media Errors: 1"},
       "健康: 警告 (介质错误 1)  寿命: 98%  通电: 5762小时/2103次  写入: 39.9TB  温度: 32℃"},
      {{"State: Read", "Power On Hours: 1234", "Power Cycles: 560", "Bytes Written: 12345678901234",
        "Temperature: 38", "Life Left: 98", "Critical Warning: 0", "Percentage Used: 2", "Media Errors: 0"},
       "健康: 良好  寿命: 98%  通电: 1234小时/560次  写入: 12.3TB  温度: 38℃"},
      // Under 1 TB in GB; a worn drive with a critical warning bit.
      {{"State: Read", "Bytes Written: 999949999999", "Life Left: 0", "Critical Warning: 4",
        "Percentage Used: 104", "Media Errors: 0"},
       "健康: 警告 (严重警告 0x04, 已用寿命 104%)  寿命: 0%  写入: 999.9GB"},
      // The SK hynix BC501's media error count is wider than 64 bits.
      {{"State: Read", "Media Errors: 4457415897738954923835392"},
       "健康: 警告 (介质错误 4457415897738954923835392)"},
      // Toshiba MK2555GSX: an ATA drive with the three counts, no statistics.
      {{"State: Read", "Power On Hours: 10287", "Power Cycles: 3372", "Temperature: 42",
        "Reallocated Sectors: 328", "Pending Sectors: 1719", "Offline Uncorrectable: 255", "Failing Attributes: [  ]"},
       "健康: 警告 (重新分配扇区 328, 待映射扇区 1719, 无法校正扇区 255)  通电: 10287小时/3372次  温度: 42℃"},
      {{"State: Read", "Reallocated Sectors: 0", "Pending Sectors: 0", "Failing Attributes: [ 5, 197 ]"},
       "健康: 警告 (SMART 已判定故障)"},
      // Intel H10: 928,959 hours is not a power-on time.
      {{"State: Read", "Power On Hours: 928959", "Power Cycles: 2610"}, "健康: 良好  通电: 时数不可信/2610次"},
      {{"State: Read", "Power Cycles: 12"}, "健康: 良好  通电: 12次"},
      {{"State: Read", "Power On Hours: 200000", "Temperature: -5"}, "健康: 良好  通电: 200000小时  温度: -5℃"},
      {{"State: USB", "Bus: USB"}, "健康: 无法读取 (USB 硬盘)"},
      {{"State: RAID"}, "健康: 无法读取 (RAID/RST 模式)"},
      {{"State: No Protocol Query"}, "健康: 无法读取 (系统不支持)"},
      {{"State: No Answer"}, "健康: 无法读取 (未响应)"},
      {{"State: No SMART"}, "健康: 无法读取 (不支持)"},
      {{"State: Failed"}, "健康: 无法读取 (查询失败)"},
      {{"Bus: NVMe"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DiskHealthWords(Piece(c.values)), c.words) << c.words;
}

TEST(DiskHealth, ReadsEveryDriveByItsNumber) {
  Text output =
      "---\r\nTarnbiosinfo:\r\n    Health:\r\n"
      "        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive0'\r\n            State: 'No Answer'\r\n"
      "        - Disk:\r\n            Path: '\\\\.\\PhysicalDrive12'\r\n            State: 'USB'\r\n"
      "        - Disk:\r\n            Path: '\\\\.\\PhysicalDriveX'\r\n            State: 'USB'\r\n"
      "        - Disk:\r\n            State: 'USB'\r\n";
  std::map<int, Text> lines = ReadDiskHealth(output);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "健康: 无法读取 (未响应)");
  EXPECT_EQ(lines[12], "健康: 无法读取 (USB 硬盘)");
  EXPECT_TRUE(ReadDiskHealth("").empty());
}

}  // namespace
