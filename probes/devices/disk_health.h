// The health line under each disk: what the drive says of its own wear and
// failures, read from the report tool's " --health" output.
#pragma once
#include <map>

#include "base/text.h"

// The words of one drive's "- Disk:" piece: "健康: 良好  寿命: 98%  通电:
// 1234小时/560次  写入: 12.3TB  温度: 38℃", "健康: 警告 (待映射扇区 2)  ...",
// "健康: 无法读取 (USB 硬盘)"; "" when the piece says nothing of the drive.
Text DiskHealthWords(const Text& piece);

// The words of every drive in one " --health" output, by drive number (N of
// \\.\PhysicalDriveN). Empty for an empty output: machines recorded before
// the option existed show no health lines.
std::map<int, Text> ReadDiskHealth(const Text& toolOutput);

// A power-on count above this many hours (about 23 years, older than any
// SATA or NVMe drive) is the drive's own error and is not shown as hours.
const unsigned long long kMostPlausiblePowerOnHours = 200000;
