/*
 * Tests ReadDisks on disk rows built the way the tool prints them. Each row ends with a volume
 * that has its own Type and Size lines, so the tests show how the disk's keys relate to its
 * volumes' keys. The cases cover numbering, size rounding, removal of the USB name ending, skipped
 * pieces and outputs that list no disk.
 */
#include <gtest/gtest.h>

#include "probes/devices/disks.h"

namespace {

// An empty argument leaves its line out, which lets a test remove the path, name or any key.
Text DiskRow(const Text& number, const Text& name, const Text& type, const Text& size,
             const Text& table, const Text& ssd) {
  Text row = "        - Disk:\r\n";
  if (!number.empty()) row += "            Path: '\\\\.\\PhysicalDrive" + number + "'\r\n";
  row += "            HWID: 'SCSI\\Disk'\r\n";
  if (!name.empty()) row += "            HW Name: '" + name + "'\r\n";
  if (!type.empty()) row += "            Type: '" + type + "'\r\n";
  if (!size.empty()) row += "            Size: " + size + "\r\n";
  if (!table.empty()) row += "            Partition Table: '" + table + "'\r\n";
  if (!ssd.empty()) row += "            SSD: " + ssd + "\r\n";
  // Every row gets one NTFS volume after the disk's own keys.
  row += "            Volumes:\r\n                - Volume:\r\n                    Type: 'NTFS'\r\n"
         "                    Size: 1024\r\n";
  return row;
}

// Also checks that ReadDisks returns the length of the list it filled.
std::vector<DiskInfo> Read(const Text& output) {
  std::vector<DiskInfo> disks;
  int count = ReadDisks(output, disks);
  EXPECT_EQ(count, static_cast<int>(disks.size()));
  return disks;
}

// The output's header up to the disk list; rows are appended after it.
const char kHead[] = "---\r\nTarnbiosinfo:\r\n    Disks:\r\n";

}  // namespace

TEST(ReadDisks, NumberNameSizeTypeTableAndSsdMark) {
  std::vector<DiskInfo> disks =
      Read(kHead + DiskRow("0", "Samsung SSD 980 PRO 1TB", "NVMe", "512110190592", "GPT", "true") +
           DiskRow("10", "SanDisk Cruzer Blade USB Device", "USB", "1073741824", "MBR", "FALSE") +
           DiskRow("2", "WDC WD10EZEX", "", "", "", ""));
  ASSERT_EQ(disks.size(), 3u);
  EXPECT_EQ(disks[0].number, "1");
  EXPECT_EQ(disks[0].name, "Samsung SSD 980 PRO 1TB");
  // 512110190592 / 2^30 = 476.94, shown as 476.9GB.
  EXPECT_EQ(disks[0].size, "476.9GB");
  EXPECT_EQ(disks[0].type, "NVMe");
  EXPECT_EQ(disks[0].partitionTable, "GPT");
  EXPECT_EQ(disks[0].ssdMark, "-固态");
  EXPECT_EQ(disks[0].reserved, "");
  // Drive 10 gives number 11; the name loses " USB Device", and "FALSE" is not the true value, so
  // there is no SSD mark.
  EXPECT_EQ(disks[1].number, "11");
  EXPECT_EQ(disks[1].name, "SanDisk Cruzer Blade");
  EXPECT_EQ(disks[1].size, "1.0GB");
  EXPECT_EQ(disks[1].ssdMark, "");
  EXPECT_EQ(disks[2].number, "3");
  // A missing Type line finds the first volume's "Type: ": the disk's own
  // keys come first in a disk's text, so only a disk without them shows this.
  EXPECT_EQ(disks[2].type, "NTFS");
  // The row has no Size line, so the size text becomes "0".
  EXPECT_EQ(disks[2].size, "0.0GB");
  EXPECT_EQ(disks[2].partitionTable, "未知");
}

TEST(ReadDisks, SizesRoundToOneDecimalHalvesUp) {
  struct Case {
    const char* bytes;
    const char* size;
  } cases[] = {{"0", "0.0GB"},           {"1073741824", "1.0GB"},       {"1127428915", "1.0GB"}, {"1127428916", "1.1GB"}, {"1342177280", "1.3GB"},
               {"1126352076", "1.0GB"},  {"256060514304", "238.5GB"},    {"2000398934016", "1863.0GB"},
               {"16106127360", "15.0GB"}, {"abc", "0.0GB"}};
  // The pair 1127428915 / 1127428916 sits on either side of 1.05 GiB (1127428915.2 bytes): the
  // first rounds down to 1.0, the second up to 1.1; "abc" gives 0.0GB.
  for (const Case& c : cases) {
    std::vector<DiskInfo> disks = Read(kHead + DiskRow("0", "Disk", "SATA", c.bytes, "GPT", "false"));
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].size, c.size) << c.bytes;
  }
}

// The lower-case "usb device" ending is removed too; 31042043904 bytes is 28.9GB.
TEST(ReadDisks, UsbDeviceEndingGoesInAnyCaseAndWherePrinted) {
  std::vector<DiskInfo> disks = Read(kHead + DiskRow("1", "Kingston DataTraveler 3.0 usb device", "USB",
                                                     "31042043904", "MBR", "false"));
  ASSERT_EQ(disks.size(), 1u);
  EXPECT_EQ(disks[0].name, "Kingston DataTraveler 3.0");
  EXPECT_EQ(disks[0].size, "28.9GB");
}

// Only the third row has both a name and a path; its number comes from its own path (drive 1 gives
// "2"), not from its position, and "True" matches in any case.
TEST(ReadDisks, PiecesWithoutDrivePathOrNameAreSkippedWithoutUsingANumber) {
  std::vector<DiskInfo> disks =
      Read(kHead + DiskRow("0", "", "NVMe", "1", "GPT", "true") + DiskRow("", "No Path", "SATA", "1", "GPT", "") +
           DiskRow("1", "Second", "SATA", "1073741824", "GPT", "True"));
  ASSERT_EQ(disks.size(), 1u);
  EXPECT_EQ(disks[0].number, "2");
  EXPECT_EQ(disks[0].name, "Second");
  EXPECT_EQ(disks[0].ssdMark, "-固态");
}

// An empty output, a header alone and "Disks: ~" all hold no disk row.
TEST(ReadDisks, OutputWithoutDisksListsNone) {
  EXPECT_TRUE(Read("").empty());
  EXPECT_TRUE(Read(kHead).empty());
  EXPECT_TRUE(Read("---\r\nTarnbiosinfo:\r\n    Disks: ~\r\n").empty());
}
