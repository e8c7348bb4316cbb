#include "tool/health_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "base/bytes.h"

namespace {

// What a request asks the drive, read from its bytes by the documented
// layouts (SENDCMDINPARAMS; STORAGE_PROPERTY_QUERY followed by
// STORAGE_PROTOCOL_SPECIFIC_DATA).
struct Asked {
  int viaSmartIoctl = 0;
  unsigned ataCommand = 0, feature = 0, cylLow = 0, cylHigh = 0, sectors = 0;
  unsigned property = 0, protocol = 0, dataType = 0, value = 0, subValue = 0, dataOffset = 0, dataLength = 0;
};

Asked Read(const HealthRequest& r) {
  Asked a;
  auto at = [&](size_t offset, int size) { return static_cast<unsigned>(LittleEndianAt(r.input, offset, size)); };
  if (r.ioctl == kSmartReceiveDriveData) {
    a.viaSmartIoctl = 1;
    a.feature = at(4, 1), a.sectors = at(5, 1), a.cylLow = at(7, 1), a.cylHigh = at(8, 1), a.ataCommand = at(10, 1);
  } else {
    a.property = at(0, 4);
    a.protocol = at(8, 4), a.dataType = at(12, 4), a.value = at(16, 4), a.subValue = at(20, 4);
    a.dataOffset = at(24, 4), a.dataLength = at(28, 4);
  }
  return a;
}

// The list holds exactly the read commands the tool may send, and nothing
// it sends is outside it.
TEST(HealthCommands, TheListHoldsOnlyReadCommands) {
  std::set<std::tuple<int, unsigned, unsigned, unsigned>> allowed = {
      {kHealthAta, 0xEC, 0x00, 0x00},  // IDENTIFY DEVICE
      {kHealthAta, 0xB0, 0xD0, 0x00},  // SMART READ DATA
      {kHealthAta, 0xB0, 0xD1, 0x00},  // SMART READ THRESHOLDS
      {kHealthAta, 0x2F, 0x00, 0x00},  // READ LOG EXT, log directory
      {kHealthAta, 0x2F, 0x00, 0x04},  // READ LOG EXT, Device Statistics
      {kHealthNvme, 0x06, 0x00, 0x01}, // Identify controller
      {kHealthNvme, 0x02, 0x00, 0x02}, // Get Log Page, SMART / Health Information
  };
  std::set<std::tuple<int, unsigned, unsigned, unsigned>> listed;
  for (const HealthReadCommand& c : kHealthReadCommands)
    listed.insert(std::make_tuple(static_cast<int>(c.protocol), c.opcode, c.feature, c.log));
  EXPECT_EQ(listed, allowed);
}

// Every request the builder can make, for any command number, page and
// drive, asks one of the listed reads and nothing else.
TEST(HealthCommands, EveryBuiltRequestIsAListedRead) {
  int built = 0;
  std::set<int> seen;
  for (int command = -3; command < kHealthCommandCount + 40; ++command) {
    for (int page : {-1, 0, 1, 4, 7, 255, 256, 100000}) {
      for (int drive : {-1, 0, 1, 7, 255, 256}) {
        HealthRequest r;
        if (!BuildHealthRequest(command, page, drive, r)) continue;
        ++built;
        seen.insert(command);
        SCOPED_TRACE(::testing::Message() << "command " << command << " page " << page << " drive " << drive);
        ASSERT_LT(static_cast<unsigned>(command), static_cast<unsigned>(kHealthCommandCount));
        const HealthReadCommand& listed = kHealthReadCommands[command];
        ASSERT_EQ(static_cast<int>(listed.command), command);
        Asked a = Read(r);
        if (a.viaSmartIoctl) {
          // Only IDENTIFY and the two SMART reads go through SMART_RCV_DRIVE_DATA.
          EXPECT_EQ(listed.protocol, kHealthAta);
          EXPECT_EQ(a.ataCommand, listed.opcode);
          EXPECT_EQ(a.feature, listed.feature);
          EXPECT_TRUE(a.ataCommand == 0xEC || (a.ataCommand == 0xB0 && (a.feature == 0xD0 || a.feature == 0xD1)));
          if (a.ataCommand == 0xB0) {
            EXPECT_EQ(a.cylLow, 0x4Fu);
            EXPECT_EQ(a.cylHigh, 0xC2u);
          }
          EXPECT_EQ(a.sectors, 1u);
          EXPECT_EQ(r.input.size(), kSendCmdInSize + 1);
          EXPECT_EQ(r.outputSize, kSendCmdOutDataOffset + kHealthDataSize);
        } else {
          EXPECT_EQ(a.property, 50u);  // StorageDeviceProtocolSpecificProperty
          EXPECT_EQ(a.protocol, listed.protocol == kHealthAta ? 2u : 3u);
          // Identify (1) or a log page (2), never a feature (3) or anything else.
          EXPECT_EQ(a.dataType, (listed.opcode == 0x06) ? 1u : 2u);
          EXPECT_EQ(a.value, listed.log);
          if (listed.command != kAtaReadDeviceStatistics) {
            EXPECT_EQ(a.subValue, 0u);
          }
          EXPECT_LE(a.subValue, 255u);
          EXPECT_EQ(a.dataOffset, kProtocolDataSize);
          EXPECT_EQ(a.dataLength, kHealthDataSize);
          EXPECT_EQ(r.dataOffset + kHealthDataSize, r.outputSize);
        }
      }
    }
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kHealthCommandCount));
  EXPECT_GT(built, 0);
}

TEST(HealthCommands, DeviceStatisticsPageGoesIntoTheRequest) {
  HealthRequest r;
  ASSERT_TRUE(BuildHealthRequest(kAtaReadDeviceStatistics, 7, 0, r));
  EXPECT_EQ(Read(r).subValue, 7u);
  EXPECT_EQ(Read(r).value, 4u);
  EXPECT_FALSE(BuildHealthRequest(kAtaReadDeviceStatistics, 256, 0, r));
  EXPECT_FALSE(BuildHealthRequest(kNvmeGetHealthLog, 1, 0, r));
}

// The data is taken where the answer says it is, and only when all 512
// bytes are there.
TEST(HealthCommands, ResponseDataStaysInsideTheAnswer) {
  HealthRequest query;
  ASSERT_TRUE(BuildHealthRequest(kNvmeGetHealthLog, 0, 0, query));
  auto answer = [](unsigned offset, unsigned length, size_t size) {
    Text out(size, '\0');
    for (int i = 0; i < 4; ++i) {
      out[8 + 16 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
      out[8 + 20 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    for (size_t i = 8 + offset; i < size; ++i) out[i] = 'x';
    return out;
  };
  Text data;
  Text out = answer(40, 512, 560);
  ASSERT_TRUE(HealthResponseData(query, out, out.size(), data));
  EXPECT_EQ(data, Text(512, 'x'));
  out = answer(48, 512, 568);  // a driver that leaves a gap
  ASSERT_TRUE(HealthResponseData(query, out, out.size(), data));
  EXPECT_EQ(data, Text(512, 'x'));
  out = answer(40, 512, 560);
  EXPECT_FALSE(HealthResponseData(query, out, 559, data));    // cut short
  EXPECT_FALSE(HealthResponseData(query, answer(0xFFFFFFF0u, 512, 560), 560, data));  // points outside
  EXPECT_FALSE(HealthResponseData(query, answer(8, 512, 560), 560, data));            // inside the header
  EXPECT_FALSE(HealthResponseData(query, answer(40, 100, 560), 560, data));           // too little data
  EXPECT_TRUE(data.empty());

  HealthRequest smart;
  ASSERT_TRUE(BuildHealthRequest(kAtaSmartReadData, 0, 0, smart));
  Text sector(16 + 512, 's');
  ASSERT_TRUE(HealthResponseData(smart, sector, sector.size(), data));
  EXPECT_EQ(data.size(), 512u);
  EXPECT_FALSE(HealthResponseData(smart, sector, 100, data));
}

}  // namespace
