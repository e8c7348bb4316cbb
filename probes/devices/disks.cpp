/*
 * Reads the disk list from the tool's disk output into DiskInfo records, one for each disk piece
 * that has both a physical drive path and a hardware name. Each record gets its type, partition
 * table, SSD mark, a drive number counted from 1 and a size in binary gigabytes. ProbeDisks only
 * fetches the output through MachineFacts and passes it to ReadDisks.
 */
#include "probes/devices/disks.h"

#include <cstdio>

#include "base/numbers.h"
#include "base/tool_output_keys.h"

int ProbeDisks(MachineFacts& facts, std::vector<DiskInfo>& disks) {
  return ReadDisks(facts.ToolOutput(" --disk=NO-SMART,HD"), disks);
}

int ReadDisks(const Text& toolOutput, std::vector<DiskInfo>& disks) {
  using namespace tool_keys;
  // " USB Device" is removed in any case and anywhere in the output before splitting, so "SanDisk
  // Ultra USB 3.0 USB Device" becomes "SanDisk Ultra USB 3.0".
  Text output = ReplaceAllIgnoringCase(UnquoteToolText(toolOutput), " USB Device", "");
  for (const Text& piece : SplitIgnoringCase(output, RowMarker(kDiskRow))) {
    Text driveNumber = LineAfter(piece, kPhysicalDrivePrefix);
    // A piece without a drive path, such as the header before the first row, adds nothing.
    if (driveNumber.empty()) continue;
    DiskInfo disk;
    disk.name = ToolValue(piece, kDiskName);
    if (disk.name.empty()) continue;
    Text sizeText = ToolValue(piece, kDiskSize);
    if (sizeText.empty()) sizeText = "0";
    disk.type = ToolValue(piece, kDiskType);
    if (disk.type.empty()) disk.type = "未知";
    disk.partitionTable = ToolValue(piece, kDiskPartitionTable);
    if (disk.partitionTable.empty()) disk.partitionTable = "未知";
    disk.ssdMark = EqualsIgnoreCase(ToolValue(piece, kDiskSsd), kTrue) ? "-固态" : "";
    // Counted from 1: PhysicalDrive10 becomes "11".
    disk.number = NumberToText(TextToNumber(driveNumber) + 1);
    char size[64];
    // Bytes divided by 2^30, rounded to one decimal: 500107862016 gives 465.8; a missing size is
    // "0" and gives 0.0.
    std::snprintf(size, sizeof size, "%.1f", RoundForDisplay(TextToNumber(sizeText) / 1073741824.0, 1));
    disk.size = Text(size) + "GB";
    disks.push_back(disk);
  }
  return CountToInt(disks.size());
}
