#include "probes/devices/disks.h"

#include <cstdio>

#include "base/numbers.h"

namespace {
Text ValueAfter(const Text& text, const Text& key) { return TextBetween(text, key, "\r\n", 0); }
}  // namespace

int ProbeDisks(MachineFacts& facts, std::vector<DiskInfo>& disks) {
  return ReadDisks(facts.ToolOutput(" --disk=NO-SMART,HD"), disks);
}

int ReadDisks(const Text& toolOutput, std::vector<DiskInfo>& disks) {
  Text output = ReplaceMany(toolOutput, "'", "", -1, 0, " USB Device", "");
  TextList pieces;
  SplitAtText(output, "- Disk:", pieces);
  for (const Text& piece : pieces) {
    Text driveNumber = ValueAfter(piece, "\\\\.\\PhysicalDrive");
    if (driveNumber.empty()) continue;
    DiskInfo disk;
    disk.name = ValueAfter(piece, "HW Name: ");
    if (disk.name.empty()) continue;
    Text sizeText = ValueAfter(piece, "Size: ");
    if (sizeText.empty()) sizeText = "0";
    disk.type = ValueAfter(piece, "Type: ");
    if (disk.type.empty()) disk.type = "未知";
    disk.partitionTable = ValueAfter(piece, "Partition Table: ");
    if (disk.partitionTable.empty()) disk.partitionTable = "未知";
    disk.ssdMark = EqualsIgnoreCase(ValueAfter(piece, "SSD: "), "true") ? "-固态" : "";
    disk.number = NumberToText(TextToNumber(driveNumber) + 1);
    char size[64];
    std::snprintf(size, sizeof size, "%.1f", RoundForDisplay(TextToNumber(sizeText) / 1073741824.0, 1));
    disk.size = Text(size) + "GB";
    disks.push_back(disk);
  }
  return CountToInt(disks.size());
}
