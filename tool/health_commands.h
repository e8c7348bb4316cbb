// The only commands the report tool ever sends a drive, and the code that
// builds their requests. Every one of them reads; nothing here can build a
// self-test, a feature change, a write or any other command: a request is
// built only from an entry of kHealthReadCommands, and the tests check every
// request the builder can make against that list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/text.h"

enum HealthCommand {
  kAtaIdentifyDevice,       // ECh
  kAtaSmartReadData,        // B0h, feature D0h
  kAtaSmartReadThresholds,  // B0h, feature D1h
  kAtaReadLogDirectory,     // READ LOG EXT (2Fh), log 00h, page 0
  kAtaReadDeviceStatistics, // READ LOG EXT (2Fh), log 04h, one page
  kNvmeIdentifyController,  // admin Identify (06h), CNS 01h
  kNvmeGetHealthLog,        // admin Get Log Page (02h), log 02h
  kHealthCommandCount
};

enum HealthProtocol { kHealthAta, kHealthNvme };

struct HealthReadCommand {
  HealthCommand command;
  const char* name;
  HealthProtocol protocol;
  unsigned opcode;   // ATA command / NVMe admin opcode
  unsigned feature;  // ATA SMART feature (0 when none)
  unsigned log;      // log address (ATA) / log identifier or CNS (NVMe)
};

// The list, one entry per command.
extern const HealthReadCommand kHealthReadCommands[kHealthCommandCount];

// The I/O control a request goes through.
enum HealthIoctl {
  kSmartReceiveDriveData,  // SMART_RCV_DRIVE_DATA: SENDCMDINPARAMS in, SENDCMDOUTPARAMS out
  kStorageProtocolQuery,   // IOCTL_STORAGE_QUERY_PROPERTY, StorageDeviceProtocolSpecificProperty
};

// One request: the input buffer as the I/O control takes it, the size of
// the output buffer, and where the 512 bytes of data stand in the output.
struct HealthRequest {
  HealthIoctl ioctl = kStorageProtocolQuery;
  Text input;
  size_t outputSize = 0;
  size_t dataOffset = 0;
};

const size_t kHealthDataSize = 512;

// Builds the request of `command` (`page`: the Device Statistics page, 0 to
// 255, only for kAtaReadDeviceStatistics; `driveNumber`: the drive number
// SMART_RCV_DRIVE_DATA names). False for anything not in the list.
bool BuildHealthRequest(int command, int page, int driveNumber, HealthRequest& request);

// The 512 bytes of data in what the I/O control returned (`returned` bytes
// of `output`): after SENDCMDOUTPARAMS' head, or where the returned
// STORAGE_PROTOCOL_DATA_DESCRIPTOR says (its ProtocolDataOffset, counted
// from its protocol data, and at least 512 bytes of ProtocolDataLength).
// False when the answer is too short or points outside itself.
bool HealthResponseData(const HealthRequest& request, const Text& output, size_t returned, Text& data);

// Layout of the Windows structures the requests are made of (checked
// against the SDK's in the Windows build).
const size_t kSendCmdInSize = 32;         // SENDCMDINPARAMS without its 1-byte buffer
const size_t kSendCmdOutDataOffset = 16;  // SENDCMDOUTPARAMS.bBuffer
const size_t kPropertyQueryHead = 8;      // STORAGE_PROPERTY_QUERY up to AdditionalParameters
const size_t kProtocolDataSize = 40;      // STORAGE_PROTOCOL_SPECIFIC_DATA
const size_t kProtocolDescriptorHead = 8; // STORAGE_PROTOCOL_DATA_DESCRIPTOR up to ProtocolSpecificData
