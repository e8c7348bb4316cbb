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
  // Full-charge against design capacity ("95%") and the charge cycles
  // ("213"); "未知" where the battery does not tell.
  Text health;
  Text cycleCount;
};

// One screen of the "屏幕信息" section; an empty text is a piece not known.
struct MonitorInfo {
  Text maker;       // "京东方", the pnp.ids name, or the three letters
  Text model;       // name, part number or product code
  Text size;        // "14.0英寸"
  Text resolution;  // "1920x1080"
  Text connection;  // "内置" or "外接"
  Text year;        // "2021年"
};

struct ProcessorCounts {
  Text cores;
  Text threads;
};
