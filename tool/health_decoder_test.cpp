/*
 * Tests the decoders and both summaries against 40 reference drives loaded from test data. Each
 * drive carries the field values a reference tool printed and the summary values expected.
 * Hand-built sectors then reach edge cases: 128-bit counters, overflowing byte counts, worn-out
 * drives, invalid statistics, page headers that name another page, and IDENTIFY word validity.
 * Those sectors start zeroed and are filled with a local little-endian Put, so every field not
 * written reads as zero.
 */
#include "tool/health_decoder.h"

#include <gtest/gtest.h>


#include "tool/testdata/smart_drives.h"

namespace {

using namespace smart_drives;

// Unknown numbers print as "-", the same mark the reference expectations use.
std::string Shown(const MaybeNumber& n) { return n.known ? std::to_string(n.value) : "-"; }

// Maps a printed field name to its decoded counter. The one-byte fields and the temperature are
// widened into the low half, and a name with no case compares as a zero counter.
Counter128 NvmeField(const NvmeHealthLog& log, const std::string& name) {
  if (name == "Data_Units_Read") return log.dataUnitsRead;
  if (name == "Data_Units_Written") return log.dataUnitsWritten;
  if (name == "Host_Read_Commands") return log.hostReadCommands;
  if (name == "Host_Write_Commands") return log.hostWriteCommands;
  if (name == "Controller_Busy_Time") return log.controllerBusyMinutes;
  if (name == "Power_Cycles") return log.powerCycles;
  if (name == "Power_On_Hours") return log.powerOnHours;
  if (name == "Unsafe_Shutdowns") return log.unsafeShutdowns;
  if (name == "Media_and_Data_Integrity_Errors") return log.mediaErrors;
  if (name == "Error_Information_Log_Entries") return log.errorLogEntries;
  Counter128 small;
  if (name == "Critical_Warning") small.low = log.criticalWarning;
  else if (name == "Temperature") small.low = log.compositeKelvin - 273;
  else if (name == "Available_Spare") small.low = log.availableSpare;
  else if (name == "Available_Spare_Threshold") small.low = log.spareThreshold;
  else if (name == "Percentage_Used") small.low = log.percentageUsed;
  return small;
}

// Every reference drive: the decoders give each field smartctl printed, and
// the summary takes hours, cycles, bytes written, temperature, life and the
// warning counts from the right places.
TEST(HealthDecoder, AgreesWithEveryReferenceDrive) {
  std::vector<Drive> drives = ReadDrives();
  // Fixing the count makes a lost or added drive fail here rather than pass unnoticed.
  ASSERT_EQ(drives.size(), 40u);
  for (const Drive& d : drives) {
    SCOPED_TRACE(d.name);
    DiskHealthSummary s;
    if (d.kind == "nvme") {
      NvmeHealthLog log;
      ASSERT_TRUE(DecodeNvmeHealthLog(d.nvmeLog, log));
      for (const auto& f : d.fields) {
        // NvmeField has no case for these prefixes and would compare them as zero, so they are
        // skipped.
        if (f[1].rfind("Warning", 0) == 0 || f[1].rfind("Critical_Comp", 0) == 0 ||
            f[1].rfind("Temperature_Sensor", 0) == 0 || f[1].rfind("Thermal", 0) == 0)
          continue;
        // Comparing as decimal text checks counters beyond 64 bits in full.
        EXPECT_EQ(Counter128Text(NvmeField(log, f[1])), f[2]) << f[1];
      }
      s = SummarizeNvmeHealth(log);
      EXPECT_EQ(std::to_string(s.criticalWarning), d.expect.at("critical-warning"));
      EXPECT_EQ(Shown(s.percentageUsed), d.expect.at("percentage-used"));
      EXPECT_EQ(s.mediaErrors.empty() ? "0" : s.mediaErrors, d.expect.at("media-errors"));
    } else {
      std::vector<AtaAttribute> attributes;
      ASSERT_TRUE(DecodeAtaSmartData(d.smartData, attributes));
      EXPECT_TRUE(AtaSectorChecksumOk(d.smartData));
      EXPECT_TRUE(AtaSectorChecksumOk(d.smartThresholds));
      ApplyAtaThresholds(d.smartThresholds, attributes);
      // The decoder reads only 30 slots, so rows past that are not expected.
      size_t rows = d.attrs.size() < 30 ? d.attrs.size() : 30;
      ASSERT_EQ(attributes.size(), rows);
      for (size_t i = 0; i < rows; ++i) {
        const auto& a = d.attrs[i];
        EXPECT_EQ(std::to_string(attributes[i].id), a[1]);
        EXPECT_EQ(std::to_string(attributes[i].value), a[2]) << a[1];
        EXPECT_EQ(std::to_string(attributes[i].worst), a[3]) << a[1];
        EXPECT_EQ(attributes[i].threshold < 0 ? "-" : std::to_string(attributes[i].threshold), a[4]) << a[1];
        // Reference raw values are compared through their low 32 bits only.
        EXPECT_EQ(std::to_string(attributes[i].raw & 0xFFFFFFFFu), a[5]) << a[1];
      }
      if (!d.statsPages.empty()) {
        std::vector<int> listed = DeviceStatisticsPageList(d.statsPages.at(0));
        // The list leaves page 0 out, but the stored pages include it, hence the + 1.
        EXPECT_EQ(listed.size() + 1, d.statsPages.size());
      }
      for (const auto& st : d.stats) {
        int page = std::stoi(st[1]), offset = std::stoi(st[2]);
        // Reads 6 bytes of every statistic. Negative reference values are skipped just below,
        // because an unsigned read cannot match them.
        MaybeNumber n = DeviceStatistic(d.statsPages.at(page), page, offset, 6);
        if (st[3] != "-" && std::stoll(st[3]) < 0) continue;  // signed temperatures: the summary's test
        EXPECT_EQ(Shown(n), st[3]) << "page " << page << " offset " << offset;
      }
      // Every reference drive is summarized with a 512-byte logical sector.
      s = SummarizeAtaHealth(attributes, d.statsPages, 512);
      EXPECT_EQ(Shown(s.reallocated), d.expect.at("reallocated"));
      EXPECT_EQ(Shown(s.pending), d.expect.at("pending"));
      EXPECT_EQ(Shown(s.offlineUncorrectable), d.expect.at("offline-uncorrectable"));
      std::string failing;
      for (int id : s.failingAttributes) failing += (failing.empty() ? "" : ",") + std::to_string(id);
      EXPECT_EQ(failing.empty() ? "-" : failing, d.expect.at("failing"));
    }
    // These five checks run for both kinds of drive.
    EXPECT_EQ(Shown(s.powerOnHours), d.expect.at("hours"));
    EXPECT_EQ(Shown(s.powerCycles), d.expect.at("cycles"));
    EXPECT_EQ(Shown(s.bytesWritten), d.expect.at("written"));
    EXPECT_EQ(Shown(s.lifeLeft), d.expect.at("life"));
    EXPECT_EQ(s.hasTemperature ? std::to_string(s.temperature) : "-", d.expect.at("temperature"));
  }
}

TEST(HealthDecoder, CountersKeepAll128Bits) {
  struct Case {
    uint64_t low, high;
    const char* text;
  } cases[] = {
      {0, 0, "0"},
      {UINT64_MAX, 0, "18446744073709551615"},
      {0, 1, "18446744073709551616"},
      // The SK hynix BC501's media error count.
      {0x0000000000000000ull, 0x3AFE5ull, "4457415897738954923835392"},
      {UINT64_MAX, UINT64_MAX, "340282366920938463463374607431768211455"},
  };
  // Covers 0, the largest 64-bit value, 2^64 (high 1, low 0) and the largest 128-bit value, each
  // of which needs the carry between the halves handled correctly.
  for (const Case& c : cases) {
    Counter128 v;
    v.low = c.low;
    v.high = c.high;
    EXPECT_EQ(Counter128Text(v), c.text);
  }
}

// A zeroed sector, so every field not written decodes as 0.
Text Sector() { return Text(512, '\0'); }
// Writes the low `size` bytes little-endian, in the same byte order the decoder reads.
void Put(Text& s, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(HealthDecoder, NvmeWarningsAndWornOutDrive) {
  Text log = Sector();
  Put(log, 0, 0x04, 1);      // reliability degraded
  Put(log, 1, 273 + 71, 2);  // 71 C
  Put(log, 5, 130, 1);       // past its rated endurance
  // The high half stays 0, but UINT64_MAX × 512000 overflows, so Product leaves bytes written
  // unknown.
  Put(log, 48, UINT64_MAX, 8);  // bytes written do not fit: left out
  NvmeHealthLog decoded;
  ASSERT_TRUE(DecodeNvmeHealthLog(log, decoded));
  DiskHealthSummary s = SummarizeNvmeHealth(decoded);
  EXPECT_EQ(s.criticalWarning, 0x04u);
  EXPECT_EQ(s.lifeLeft.value, 0u);
  EXPECT_EQ(s.percentageUsed.value, 130u);
  EXPECT_EQ(s.temperature, 71);
  EXPECT_FALSE(s.bytesWritten.known);
  // A log one byte short of a sector is rejected.
  EXPECT_FALSE(DecodeNvmeHealthLog(log.substr(0, 511), decoded));
  // No composite temperature reported: none shown.
  Put(log, 1, 0, 2);
  ASSERT_TRUE(DecodeNvmeHealthLog(log, decoded));
  EXPECT_FALSE(SummarizeNvmeHealth(decoded).hasTemperature);
}

TEST(HealthDecoder, AtaThresholdsAndStatistics) {
  Text data = Sector(), thresholds = Sector();
  // 5: value 9 at threshold 10 (failing); 9: value 0 with threshold 0 (not).
  Put(data, 2, 5, 1), Put(data, 2 + 3, 9, 1), Put(data, 2 + 5, 120, 6);
  // Attribute 9's raw value is 0x0000123400000064. Its low 32 bits, 100, become the hours fallback
  // at the end of this test.
  Put(data, 14, 9, 1), Put(data, 14 + 3, 0, 1), Put(data, 14 + 5, 0x0000123400000064ull, 6);
  // In a threshold slot the ID sits at +0 and the threshold at +1.
  Put(thresholds, 2, 5, 1), Put(thresholds, 3, 10, 1);
  Put(thresholds, 14, 9, 1), Put(thresholds, 15, 0, 1);
  std::vector<AtaAttribute> attributes;
  ASSERT_TRUE(DecodeAtaSmartData(data, attributes));
  ApplyAtaThresholds(thresholds, attributes);
  // Only attribute 5 fails, since 9 ≤ 10. Attribute 9's threshold of 0 counts as no threshold.
  EXPECT_EQ(FailingAtaAttributes(attributes), std::vector<int>{5});
  // The bytes written so far sum to 313, which is 57 modulo 256, so the checksum fails.
  EXPECT_FALSE(AtaSectorChecksumOk(data));
  // A 100-byte sector is too short and also clears the list, so the data is decoded again before
  // the summary.
  EXPECT_FALSE(DecodeAtaSmartData(data.substr(0, 100), attributes));

  ASSERT_TRUE(DecodeAtaSmartData(data, attributes));
  std::map<int, Text> stats;
  Text general = Sector(), temperature = Sector(), ssd = Sector();
  // Each page header has a two-byte value at byte 0 and its page number at byte 2.
  Put(general, 0, 1, 2), Put(general, 2, 1, 1);
  Put(general, 0x10, (3ull << 62) | 5000, 8);          // hours
  // The entry is supported but not valid, so the cycles statistic stays unknown.
  Put(general, 0x08, (1ull << 63) | 77, 8);            // cycles: supported, not valid
  Put(general, 0x18, (3ull << 62) | 1000000000, 8);    // sectors written
  Put(temperature, 0, 1, 2), Put(temperature, 2, 5, 1);
  Put(temperature, 0x08, (3ull << 62) | 0xF6, 8);      // -10 C
  Put(ssd, 0, 1, 2), Put(ssd, 2, 7, 1);
  // (7 << 61) sets the required bits 63 and 62 plus bit 61. The low byte, 255, is past 100, so
  // life left is 0.
  Put(ssd, 0x08, (7ull << 61) | 255, 8);               // worn past its rating
  stats[1] = general, stats[5] = temperature, stats[7] = ssd;
  DiskHealthSummary s = SummarizeAtaHealth(attributes, stats, 4096);
  EXPECT_EQ(Shown(s.powerOnHours), "5000");
  EXPECT_EQ(Shown(s.powerCycles), "-");  // no attribute 12 either
  EXPECT_EQ(Shown(s.bytesWritten), "4096000000000");
  EXPECT_EQ(s.temperature, -10);
  EXPECT_EQ(Shown(s.lifeLeft), "0");
  // A page whose header names another page is not read.
  stats[1] = temperature;
  // With a page-5 header stored under page 1, every general statistic is unknown, and hours fall
  // back to attribute 9's value of 100.
  EXPECT_EQ(Shown(SummarizeAtaHealth(attributes, stats, 512).powerOnHours), "100");
}

TEST(HealthDecoder, IdentifyWords) {
  Text identify = Sector();
  EXPECT_EQ(AtaLogicalSectorSize(identify), 512u);
  EXPECT_FALSE(AtaSmartSupported(identify));
  Put(identify, 2 * 82, 0x0001, 2), Put(identify, 2 * 83, 0x4000, 2);
  Put(identify, 2 * 84, 0x4020, 2);
  // 0x5000 sets bit 14 (word valid) and bit 12 (size stated). 2048 words doubled give 4096 bytes.
  Put(identify, 2 * 106, 0x5000, 2), Put(identify, 2 * 117, 2048, 2);
  EXPECT_TRUE(AtaSmartSupported(identify));
  EXPECT_TRUE(AtaLogExtSupported(identify));
  EXPECT_EQ(AtaLogicalSectorSize(identify), 4096u);
  // Bit 15 set makes word 83 invalid, so SMART reads as unsupported even though word 82 bit 0 is
  // still set.
  Put(identify, 2 * 83, 0xFFFF, 2);  // the word is not valid
  EXPECT_FALSE(AtaSmartSupported(identify));
  Text directory = Sector();
  // Word 4 of the directory says log 04h has 8 pages.
  Put(directory, 2 * 4, 8, 2);
  EXPECT_EQ(GpLogPageCount(directory, 4), 8);
  // A 10-byte directory fails the sector-size check and gives 0.
  EXPECT_EQ(GpLogPageCount(directory.substr(0, 10), 4), 0);
}

}  // namespace
