/*
 * Turns a command number from the fixed table of read commands into the bytes of a Windows storage
 * I/O control request, and later takes the 512 data bytes out of the buffer that I/O control
 * fills. BuildHealthRequest looks the command up and checks the page and drive number. It then
 * passes the work to one of two builders: the ATA IDENTIFY and SMART reads use the SMART receive
 * structure, and every log or NVMe read uses a protocol-specific property query.
 * HealthResponseData must be given the same request, because the request decides which output
 * layout it parses.
 */
#include "tool/health_commands.h"

#include "base/bytes.h"

const HealthReadCommand kHealthReadCommands[kHealthCommandCount] = {
    {kAtaIdentifyDevice, "ATA IDENTIFY DEVICE", kHealthAta, 0xEC, 0x00, 0x00},
    {kAtaSmartReadData, "ATA SMART READ DATA", kHealthAta, 0xB0, 0xD0, 0x00},
    {kAtaSmartReadThresholds, "ATA SMART READ THRESHOLDS", kHealthAta, 0xB0, 0xD1, 0x00},
    {kAtaReadLogDirectory, "ATA READ LOG EXT (log directory)", kHealthAta, 0x2F, 0x00, 0x00},
    {kAtaReadDeviceStatistics, "ATA READ LOG EXT (Device Statistics)", kHealthAta, 0x2F, 0x00, 0x04},
    {kNvmeIdentifyController, "NVMe Identify (controller)", kHealthNvme, 0x06, 0x00, 0x01},
    {kNvmeGetHealthLog, "NVMe Get Log Page (SMART / Health Information)", kHealthNvme, 0x02, 0x00, 0x02},
};

namespace {

// SENDCMDINPARAMS: cBufferSize, IDEREGS (features, sector count, sector
// number, cylinder low, cylinder high, drive/head, command, reserved),
// bDriveNumber, reserved bytes.
const size_t kIdeRegs = 4;
// The SMART commands (opcode B0h) need these cylinder low and high values; every other command
// gets 0 in both registers.
const unsigned kSmartCylLow = 0x4F, kSmartCylHigh = 0xC2;

// STORAGE_PROPERTY_QUERY's PropertyId / QueryType and
// STORAGE_PROTOCOL_SPECIFIC_DATA's numbers.
const unsigned kStorageDeviceProtocolSpecificProperty = 50;
const unsigned kPropertyStandardQuery = 0;
const unsigned kProtocolTypeAta = 2, kProtocolTypeNvme = 3;
const unsigned kDataTypeIdentify = 1, kDataTypeLogPage = 2;  // same numbers for ATA and NVMe

// Writes the low `size` bytes of value, little-endian, at `at`. Nothing here grows `bytes`, so the
// caller must size it first.
void Put(Text& bytes, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Matches on each entry's command field, not its index, so a number outside the table simply
// yields null.
const HealthReadCommand* Listed(int command) {
  for (const HealthReadCommand& c : kHealthReadCommands)
    if (static_cast<int>(c.command) == command) return &c;
  return nullptr;
}

void SmartRequest(const HealthReadCommand& c, int driveNumber, HealthRequest& r) {
  r.ioctl = kSmartReceiveDriveData;
  // SENDCMDINPARAMS plus its one-byte buffer: 32 + 1 = 33 zeroed bytes. Any byte not written below
  // stays zero.
  r.input.assign(kSendCmdInSize + 1, '\0');
  Put(r.input, 0, kHealthDataSize, 4);
  const bool smart = c.opcode == 0xB0;
  Put(r.input, kIdeRegs + 0, c.feature, 1);
  Put(r.input, kIdeRegs + 1, 1, 1);  // one sector
  Put(r.input, kIdeRegs + 2, 1, 1);
  Put(r.input, kIdeRegs + 3, smart ? kSmartCylLow : 0, 1);
  Put(r.input, kIdeRegs + 4, smart ? kSmartCylHigh : 0, 1);
  // Bit 4 of the drive/head byte takes only the low bit of the drive number; bDriveNumber below
  // gets the whole number.
  Put(r.input, kIdeRegs + 5, 0xA0 | ((driveNumber & 1) << 4), 1);
  Put(r.input, kIdeRegs + 6, c.opcode, 1);
  Put(r.input, kIdeRegs + 8, static_cast<unsigned>(driveNumber) & 0xFF, 1);
  // SENDCMDOUTPARAMS' 16-byte head followed by the sector: 16 + 512 = 528 bytes.
  r.outputSize = kSendCmdOutDataOffset + kHealthDataSize;
  r.dataOffset = kSendCmdOutDataOffset;
}

void ProtocolRequest(unsigned protocol, unsigned dataType, unsigned value, unsigned subValue, HealthRequest& r) {
  r.ioctl = kStorageProtocolQuery;
  // One buffer holds the query going in and the descriptor coming out: 8 + 40 + 512 = 560 bytes.
  const size_t total = kPropertyQueryHead + kProtocolDataSize + kHealthDataSize;
  r.input.assign(total, '\0');
  Put(r.input, 0, kStorageDeviceProtocolSpecificProperty, 4);
  Put(r.input, 4, kPropertyStandardQuery, 4);
  const size_t d = kPropertyQueryHead;
  Put(r.input, d + 0, protocol, 4);
  Put(r.input, d + 4, dataType, 4);
  Put(r.input, d + 8, value, 4);
  Put(r.input, d + 12, subValue, 4);
  Put(r.input, d + 16, kProtocolDataSize, 4);  // ProtocolDataOffset: the data follows the structure
  Put(r.input, d + 20, kHealthDataSize, 4);    // ProtocolDataLength
  r.outputSize = total;
  // In the returned descriptor the data follows its 8-byte head and the 40-byte specific data, so
  // it starts at 48 and leaves exactly 512 bytes up to outputSize.
  r.dataOffset = kProtocolDescriptorHead + kProtocolDataSize;
}

}  // namespace

bool BuildHealthRequest(int command, int page, int driveNumber, HealthRequest& request) {
  // Resetting first means a rejected command leaves a default request, not one half built by an
  // earlier call.
  request = HealthRequest();
  const HealthReadCommand* c = Listed(command);
  // The drive number goes into a single byte, hence the 0..255 range.
  if (!c || driveNumber < 0 || driveNumber > 255) return false;
  switch (c->command) {
    case kAtaIdentifyDevice:
    case kAtaSmartReadData:
    case kAtaSmartReadThresholds:
      if (page != 0) return false;
      SmartRequest(*c, driveNumber, request);
      return true;
    case kAtaReadLogDirectory:
      if (page != 0) return false;
      ProtocolRequest(kProtocolTypeAta, kDataTypeLogPage, c->log, 0, request);
      return true;
    case kAtaReadDeviceStatistics:
      // Only this command takes a page. The page becomes the sub-value next to log 04h, e.g. page
      // 7.
      if (page < 0 || page > 255) return false;
      ProtocolRequest(kProtocolTypeAta, kDataTypeLogPage, c->log, static_cast<unsigned>(page), request);
      return true;
    case kNvmeIdentifyController:
      if (page != 0) return false;
      ProtocolRequest(kProtocolTypeNvme, kDataTypeIdentify, c->log, 0, request);
      return true;
    case kNvmeGetHealthLog:
      if (page != 0) return false;
      ProtocolRequest(kProtocolTypeNvme, kDataTypeLogPage, c->log, 0, request);
      return true;
    default:
      return false;
  }
}

bool HealthResponseData(const HealthRequest& request, const Text& output, size_t returned, Text& data) {
  data.clear();
  // Clamping keeps a count larger than the buffer from reading past its end.
  if (returned > output.size()) returned = output.size();
  size_t at = kSendCmdOutDataOffset;
  if (request.ioctl == kStorageProtocolQuery) {
    // The 48 bytes of head and specific data must be present before the offset and length fields
    // at bytes 24 and 28 are read.
    if (returned < kProtocolDescriptorHead + kProtocolDataSize) return false;
    const uint64_t offset = LittleEndianAt(output, kProtocolDescriptorHead + 16, 4);
    const uint64_t length = LittleEndianAt(output, kProtocolDescriptorHead + 20, 4);
    // An offset under 40 would point inside the specific data itself, and a length under 512
    // cannot hold the whole sector.
    if (offset < kProtocolDataSize || length < kHealthDataSize) return false;
    // The offset counts from the specific data, which starts at byte 8. Offset 40 gives 48, and
    // offset 48 (a driver that leaves a gap) gives 56.
    at = kProtocolDescriptorHead + static_cast<size_t>(offset);
  }
  // The comparison runs first, so a huge offset fails before the subtraction could wrap. For
  // example, start 48 with 560 returned leaves exactly 512, while 559 returned fails.
  if (at > returned || returned - at < kHealthDataSize) return false;
  data = output.substr(at, kHealthDataSize);
  return true;
}
