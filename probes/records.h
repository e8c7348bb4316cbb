// Records the probes return to the report builder. Every field is a text in
// the ANSI code page unless said otherwise.
#pragma once
#include <vector>

#include "base/text.h"

// One display or network adapter.
// Secure Boot as the firmware reports it.
enum class SecureBoot { kUnsupported, kEnabled, kDisabled };

struct AdapterInfo {
  Text hwid;
  Text name;
  Text driverVersion;
  Text driver;
  Text totalMemory;  // bytes as printed by the tool; "" when unknown
  int integrated = 0;
};

// One physical disk.
struct DiskInfo {
  Text number;
  Text name;
  Text size;
  Text type;
  Text partitionTable;
  Text reserved;
  Text ssdMark;
};

// One installed memory module.
struct MemoryModuleInfo {
  Text makerAndPart;
  Text moduleSize;
  Text typeAndSpeed;
  Text index;
};

struct BatterySummary {
  Text status;
  Text chargeLevel;
};

struct BatteryInfo {
  Text model;
  Text maker;
  Text designCapacity;
  Text fullChargeCapacity;
  Text currentCapacity;
};

struct ProcessorCounts {
  Text cores;
  Text threads;
};
