// A recorded machine whose --disk and --health outputs are what our report
// tool prints, the health data being real drives' (tool/testdata): its
// golden report shows every kind of health line. The files are written and
// checked here:
//   KX_UPDATE_GOLDEN=1 build/host/bin/kx_tool_tests --gtest_filter='HealthMachines*'
//   KX_UPDATE_GOLDEN=1 build/host/bin/kx_tests --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include "base/health_output_keys.h"
#include "tests/golden_file.h"
#include "tests/test_paths.h"
#include "tool/device_sections.h"
#include "tool/health_sections.h"
#include "tool/testdata/smart_drives.h"
#include "tool/yaml_writer.h"

namespace {

using namespace smart_drives;

// Builds a whole report document: the same fixed header fields come first, then whatever section
// `add` writes. The two golden files therefore differ only in that section. Both lists are passed,
// so one signature serves the disk lambda and the health lambda.
Text Document(void (*add)(YamlNode&, const std::vector<DiskFacts>&, const std::vector<DiskHealthRead>&),
              const std::vector<DiskFacts>& disks, const std::vector<DiskHealthRead>& health) {
  YamlWriter writer;
  SetYamlText(writer.root, "Version", "1.0.0");
  SetYamlText(writer.root, "Build", "x64");
  SetYamlText(writer.root, "NT Version", "10.0.22631");
  SetYamlNumber(writer.root, "Language ID", 2052);
  SetYamlNumber(writer.root, "ANSI Code Page", 936);
  add(writer.root, disks, health);
  return FormatYamlDocument(writer);
}

// Name doubles as the product ID, the partition table is always GPT, and only a "USB" bus is
// marked removable. `ssd` is stored as given, so the -1 passed for disk 5 below reaches the disk
// section unchanged.
DiskFacts Disk(int number, const Text& name, const Text& bus, unsigned long long size, int ssd) {
  DiskFacts d;
  d.number = number;
  d.name = name;
  d.productId = name;
  d.busType = bus;
  d.removable = bus == "USB" ? 1 : 0;
  d.hasSize = 1;
  d.size = size;
  d.partitionTable = "GPT";
  d.ssd = ssd;
  return d;
}

// Only number, bus and state are set. The section writes no decoded or hex fields for such a read
// unless the caller adds bytes afterwards.
DiskHealthRead Health(int number, const Text& bus, const Text& state) {
  DiskHealthRead h;
  h.number = number;
  h.bus = bus;
  h.state = state;
  return h;
}

TEST(HealthMachines, EveryKindOfHealthLine) {
  std::vector<Drive> drives = ReadDrives();
  const Drive* nvme = FindDrive(drives, "nvme-samsung-ssd-980-pro");
  const Drive* worn = FindDrive(drives, "nvme-samsung-ssd-970-evo");
  const Drive* pending = FindDrive(drives, "ata-toshiba-mq01abb200");
  // The three recordings must exist in the test data. The test stops here because the pointers are
  // dereferenced below.
  ASSERT_TRUE(nvme && worn && pending);

  // Numbers 0 to 5 match the health rows built below. Between them they cover NVMe reads, an ATA
  // read with statistics pages, a drive that gave no answer, a RAID volume and a USB device.
  std::vector<DiskFacts> disks = {
      Disk(0, "Samsung SSD 980 PRO 2TB", "NVMe", 2000398934016ull, 1),
      Disk(1, "TOSHIBA MQ01ABB200", "SATA", 2000398934016ull, 0),
      Disk(2, "Samsung SSD 970 EVO 1TB", "NVMe", 1000204886016ull, 1),
      Disk(3, "WDC WD10EZEX-08WN4A0", "SATA", 1000204886016ull, 0),
      Disk(4, "Intel Raid 0 Volume", "RAID", 512110190592ull, 1),
      Disk(5, "SanDisk Ultra USB Device", "USB", 61530439680ull, -1),
  };
  std::vector<DiskHealthRead> health;
  // `h` is reused. Each assignment from Health replaces the whole struct, so bytes from the
  // previous drive do not carry over.
  DiskHealthRead h = Health(0, "NVMe", tool_keys::kHealthRead);
  h.readBy = "NVMe log 02h (storage protocol query)";
  h.nvmeLog = nvme->nvmeLog;
  health.push_back(h);
  h = Health(1, "SATA", tool_keys::kHealthRead);
  h.readBy = "SMART_RCV_DRIVE_DATA, Device Statistics (storage protocol query)";
  // Disk 1 takes the ATA recording's SMART data, thresholds and statistics pages, which exercises
  // the ATA decoding branch and its statistics hex lines.
  h.smartData = pending->smartData;
  h.smartThresholds = pending->smartThresholds;
  h.statistics = pending->statsPages;
  health.push_back(h);
  h = Health(2, "NVMe", tool_keys::kHealthRead);
  h.readBy = "NVMe log 02h (storage protocol query)";
  h.nvmeLog = worn->nvmeLog;
  health.push_back(h);
  health.push_back(Health(3, "SATA", tool_keys::kHealthNoAnswer));
  health.push_back(Health(4, "RAID", tool_keys::kHealthRaid));
  health.push_back(Health(5, "USB", tool_keys::kHealthUsb));

  // Both outputs belong to one recorded machine's folder. Each document is passed its own lambda,
  // so it carries only the disk section or only the health section.
  const std::string folder = "tests/machines/tool2-disk-health/tool/";
  // This lambda ignores the health list and writes only the disk section.
  ExpectGoldenFile(SourcePath(folder + "disk.txt"),
                   Document([](YamlNode& root, const std::vector<DiskFacts>& d,
                               const std::vector<DiskHealthRead>&) { AddDiskSection(root, d); },
                            disks, health));
  // AddHealthSection sorts by drive number, so the order in which `health` was filled above does
  // not affect the file.
  ExpectGoldenFile(SourcePath(folder + "health.txt"),
                   Document([](YamlNode& root, const std::vector<DiskFacts>&,
                               const std::vector<DiskHealthRead>& r) { AddHealthSection(root, r); },
                            disks, health));
}

}  // namespace
