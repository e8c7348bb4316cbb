// The layout of the report: labels, numbering, joins, units, rounding,
// fallback words and which optional pieces appear. Everything here is pure:
// it takes the probes' answers (gathered by report_builder.cpp) and returns
// texts, so the whole report can be checked for hand-made answers.
#pragma once
#include <map>
#include <vector>

#include "probes/records.h"
#include "base/text.h"

// What the probes answered, in the order the report asks them. Texts are
// GBK bytes as the probes returned them; fallback words are not applied yet.
struct ReportFacts {
  Text bootModeName;  // "BIOS/Legacy", "UEFI" or "UEFI X86"

  // Windows (GetWindowsInfo) and its Chinese edition text (EditionToChinese).
  Text windowsName;
  Text version;
  Text installDate;
  Text displayVersion;
  Text editionChinese;

  // Identity, the registry variants already consulted where the firmware
  // tables had nothing.
  Text computerModel;
  Text boardModel;
  Text systemMaker;
  Text boardSerial;
  Text systemSerial;
  // MakerNameChinese of the shown system maker (fallback word applied).
  Text makerChinese;

  // Processor.
  bool hasWin11_24H2Instructions = false;
  ProcessorCounts counts;
  Text processorBrand;

  // Security, asked only on Windows 7 and later.
  bool isWindows7OrLater = false;
  Text tpmText;
  SecureBoot secureBootState = SecureBoot::kUnsupported;
  int bitLockerState = 0;

  std::vector<AdapterInfo> displayAdapters;
  std::vector<MonitorInfo> monitors;  // the "屏幕信息" section
  std::vector<AdapterInfo> networkAdapters;
  std::vector<DiskInfo> disks;
  // The health line's words of each disk by drive number (N of
  // \\.\PhysicalDriveN); a disk without words gets no line.
  std::map<int, Text> diskHealth;

  BatterySummary battery;
  std::vector<BatteryInfo> batteries;
  Text chargingStateWords;  // ChargingStateWords of the status, for a present battery

  // Memory in whole MiB: what Windows sees and what the firmware tables list.
  long long visibleMemoryMiB = 0;
  long long installedMemoryMiB = 0;
  bool isVirtualMachine = false;
  // Asked only outside a virtual machine.
  Text memorySlotCount;
  Text chassisType;
  Text chassisNameChinese;  // ChassisNameChinese of a non-empty chassis type
  std::vector<MemoryModuleInfo> memoryModules;
  Text processorSocket;

  Text biosVersion;
  Text biosDate;

  bool isPreinstallationEnvironment = false;
  TextList audioDevices;

  // Device-tree scans, asked only on the Windows 10 family: list matches
  // plus the devices their classes name (ComputeAccelerator class, Biometric
  // hardware that is no face device, sensor-camera interfaces). Face hardware
  // is looked for only when no fingerprint reader was found.
  bool isWindows10Family = false;
  int npuMatches = 0;
  int fingerprintMatches = 0;
  int faceMatches = 0;

  Text hostName;
};

// Shown while the report is built.
extern const char kWaitingText[];

// The identity value, or `fallback` when it is blank once trimmed. The value
// itself is shown untrimmed.
Text ValueOrFallback(const Text& value, const Text& fallback);

// A status word names a battery when it is not empty and is not "NO BATTERY"
// in any letter case.
bool IsBatteryPresent(const Text& status);

// "10.0.22631.3007 (23H2)"; the release label only when it holds more than
// blanks.
Text SystemVersionText(const Text& version, const Text& displayVersion);

// "1: name\r\n          2: name ..."; display adapters also get " (N GB)".
Text DisplayAdapterText(const std::vector<AdapterInfo>& adapters);
Text NetworkAdapterText(const std::vector<AdapterInfo>& adapters);
// The screens after "屏幕信息: ": "1: 京东方 NV140FHM-N62 [14.0英寸-1920x1080-内置-2021年]",
// a piece not known left out with its dash; "未知" without any.
Text MonitorText(const std::vector<MonitorInfo>& monitors);
Text DiskText(const std::vector<DiskInfo>& disks);
// The same with each disk's health words on a line of their own, under the
// disk's name: the line starts with kHealthLineMark, which ComposeReport
// turns into 13 blanks after the vendor rewrite (which would fold them).
inline constexpr char kHealthLineMark[] = "\x01";
Text DiskText(const std::vector<DiskInfo>& disks, const std::map<int, Text>& health);
// "声卡信息: 1: ..." or "" with no device.
Text AudioText(const TextList& names);
// "\r\n\r\n电池信息: ..." or "" when no battery is present.
Text BatteryBlock(const ReportFacts& facts);
// "内存信息: 总大小 16 GB (15.8 GB可用) 插槽数: 2" or the virtual machine's
// "内存大小: ..." line.
Text MemoryLine(const ReportFacts& facts);
Text DeviceTypeText(const ReportFacts& facts);

// The hardware part: from "启动模式: " to the last blank line.
Text ComposeHardwareText(const ReportFacts& facts);

// The whole report. `rewriteVendorNames` is applied to the hardware part only
// (the program passes RewriteVendorNames; null leaves it as it is).
using VendorRewrite = Text (*)(const Text&);
Text ComposeReport(const ReportFacts& facts, VendorRewrite rewriteVendorNames = nullptr);

// A report of more than 29 lines gets the text box's vertical scroll bar.
bool NeedsVerticalScrollBar(const Text& report);
