/*
 * Turns a ReportFacts record into the report's text. Small pure helpers each render one section or
 * line, applying fallback words, numbering and units. HardwareTextBefore, ScreenSection and
 * HardwareTextAfter chain those helpers into the hardware part in a fixed order. ComposeReport
 * puts the system, host and install lines in front of it and runs an optional vendor-name rewrite
 * over the hardware part, except the screen section. Only after that rewrite does it turn each
 * disk health mark into 13 blanks. ComposeHardwareText joins the same three pieces with neither
 * step.
 */
#include "report/report_layout.h"

#include <cmath>

#include "base/numbers.h"

const char kWaitingText[] = "正在获取硬件信息,请稍候...";

namespace {

// Continuation lines of a numbered list line up under the first entry.
const char kListIndent[] = "\r\n          ";

// Numbers are 1-based. Every entry after the first starts with kListIndent, so index 2 with body
// "C" becomes "\r\n          3: C", which lines up under "1:" of the first entry.
Text NumberedEntry(size_t index, const Text& body) {
  return (index == 0 ? Text() : Text(kListIndent)) + IntegerToText(static_cast<long long>(index) + 1) +
         ": " + body;
}

// MiB is divided by 1024 before formatting. The tests show 16218 MiB as "15.8" and 1023 MiB as
// "1".
Text GigabytesOfMiB(long long mib) { return FormatGigabytes(static_cast<double>(mib) / 1024.0); }

}  // namespace

Text ValueOrFallback(const Text& value, const Text& fallback) {
  return TrimBlanks(value).empty() ? fallback : value;
}

bool IsBatteryPresent(const Text& status) {
  return !status.empty() && UpperAscii(status) != "NO BATTERY";
}

Text SystemVersionText(const Text& version, const Text& displayVersion) {
  // A label made only of blanks is dropped. Any other label is kept untouched, so " 24H2" gives "(
  // 24H2)". An empty version with no label returns "", and ComposeReport then leaves out the
  // version line.
  if (RemoveAllBlanks(displayVersion).empty()) return version;
  return version + " (" + displayVersion + ")";
}

Text DisplayAdapterText(const std::vector<AdapterInfo>& adapters) {
  if (adapters.empty()) return "Unknown";
  Text text;
  for (size_t i = 0; i < adapters.size(); ++i) {
    text += NumberedEntry(i, adapters[i].name);
    if (!adapters[i].totalMemory.empty()) {
      // 1073741824 bytes is one GiB. The value is rounded to whole gigabytes before truncation, so
      // 536870912 gives 0.5 and shows as 1 GB, and 1610612736 gives 1.5 and shows as 2 GB. The
      // tests show that a non-numeric size reads as 0 GB.
      double gigabytes = RoundForDisplay(TextToNumber(adapters[i].totalMemory) / 1073741824.0, 0);
      text += " (" + IntegerToText(TruncateToInteger(gigabytes)) + " GB)";
    }
  }
  return text;
}

Text NetworkAdapterText(const std::vector<AdapterInfo>& adapters) {
  if (adapters.empty()) return "Unknown";
  Text text;
  // Network adapters get no memory suffix, even when totalMemory is set.
  for (size_t i = 0; i < adapters.size(); ++i) text += NumberedEntry(i, adapters[i].name);
  return text;
}

Text MonitorText(const std::vector<MonitorInfo>& monitors) {
  if (monitors.empty()) return "未知";
  Text text;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const MonitorInfo& m = monitors[i];
    Text body = m.maker;
    // Maker and model are joined by a space only when both are present.
    if (!m.model.empty()) body += (body.empty() ? "" : " ") + m.model;
    Text pieces;
    for (const Text* piece : {&m.size, &m.resolution, &m.connection, &m.year})
      if (!piece->empty()) pieces += (pieces.empty() ? "" : "-") + *piece;
    if (!pieces.empty()) body += (body.empty() ? "[" : " [") + pieces + "]";
    text += NumberedEntry(i, body);
  }
  return text;
}

Text DiskText(const std::vector<DiskInfo>& disks) { return DiskText(disks, std::map<int, Text>()); }

Text DiskText(const std::vector<DiskInfo>& disks, const std::map<int, Text>& health) {
  if (disks.empty()) return "未知";
  Text text;
  for (size_t i = 0; i < disks.size(); ++i) {
    const DiskInfo& disk = disks[i];
    // Unlike the other numbered lists, disks are separated by a blank line before the indent.
    if (i > 0) text += "\r\n\r\n          ";
    // The number is parsed and printed again, so "03" shows as "3". Each disk entry ends with a
    // space after the bracket.
    text += NumberToText(TextToNumber(disk.number)) + ": " + disk.name + " [" + disk.size + "-" +
            disk.type + "-" + disk.partitionTable + disk.ssdMark + "] ";
    // The health map is looked up with the shown number minus one, so disk "1" takes the words
    // stored under key 0.
    auto words = health.find(static_cast<int>(TextToNumber(disk.number)) - 1);
    // The mark stays in place here. ComposeReport replaces it after the vendor rewrite.
    if (words != health.end()) text += "\r\n" + Text(kHealthLineMark) + words->second;
  }
  return text;
}

Text AudioText(const TextList& names) {
  // An empty result lets HardwareTextAfter's two line-end pairs meet, leaving four line ends
  // before the disk label.
  if (names.empty()) return "";
  Text text = "声卡信息: ";
  for (size_t i = 0; i < names.size(); ++i) text += NumberedEntry(i, names[i]);
  return text;
}

Text BatteryBlock(const ReportFacts& facts) {
  // The status decides alone: with no battery present, the records in facts.batteries are not
  // shown at all.
  if (!IsBatteryPresent(facts.battery.status)) return "";
  Text block = "\r\n\r\n电池信息: 当前电量: " + facts.battery.chargeLevel + " 充电状态: " +
               facts.chargingStateWords;
  for (const BatteryInfo& battery : facts.batteries) {
    // A record whose model is empty once every blank is removed is skipped. The summary line still
    // appears.
    if (RemoveAllBlanks(battery.model).empty()) continue;
    block += "\r\n    型号: " + battery.model + "\r\n  制造商: " + battery.maker +
             "\r\n设计容量: " + battery.designCapacity + "\r\n最大容量: " +
             battery.fullChargeCapacity + "\r\n当前容量: " + battery.currentCapacity + "\r\n  健康度: " +
             ValueOrFallback(battery.health, "未知") + "  循环次数: " + ValueOrFallback(battery.cycleCount, "未知");
  }
  return block;
}

Text MemoryLine(const ReportFacts& facts) {
  const long long visible = facts.visibleMemoryMiB;
  const long long installed = facts.installedMemoryMiB;
  Text amount;
  // Installed 0 means the tables listed nothing, so the visible size is shown alone.
  if (installed == 0) {
    amount = GigabytesOfMiB(visible) + " GB";
  } else if (static_cast<double>(installed - visible) - 100 > 1e-7) {
    amount = GigabytesOfMiB(installed) + " GB (" + GigabytesOfMiB(visible) + " GB可用)";
  } else {
    amount = GigabytesOfMiB(installed) + " GB";
  }
  // A virtual machine gets a different label and no slot count.
  if (facts.isVirtualMachine) return "内存大小: " + amount;
  Text slots = facts.memorySlotCount.empty() ? Text() : " 插槽数: " + facts.memorySlotCount;
  return "内存信息: 总大小 " + amount + slots;
}

Text DeviceTypeText(const ReportFacts& facts) {
  // Virtual machine takes precedence over any chassis type.
  if (facts.isVirtualMachine) return "  设备类型: 虚拟机";
  if (facts.chassisType.empty()) return "  设备类型: Unknown";
  return "  设备类型: " + facts.chassisNameChinese;
}

namespace {

Text TpmLine(const ReportFacts& facts) {
  if (!facts.isWindows7OrLater || facts.tpmText.empty()) return "";
  Text secureBoot;
  // The comparison ignores ASCII case, so "bios/legacy" also leaves out the secure-boot words.
  if (UpperAscii(facts.bootModeName) != UpperAscii("BIOS/Legacy")) {
    if (facts.secureBootState == SecureBoot::kEnabled)
      secureBoot = " 安全启动: 已启用";
    else if (facts.secureBootState == SecureBoot::kDisabled)
      secureBoot = " 安全启动: 已关闭";
    else
      secureBoot = " 安全启动: 不支持";
  }
  // Only state 1 prints; any other value prints nothing.
  Text bitLocker = facts.bitLockerState == 1 ? " BitLocker加密启动: 是" : "";
  return "\r\n TPM模块: " + facts.tpmText + secureBoot + bitLocker;
}

Text BiometricNote(const ReportFacts& facts) {
  if (!facts.isWindows10Family) return "";
  // The fingerprint note wins. The face note shows only when no fingerprint match was counted.
  if (facts.fingerprintMatches != 0) return "  指纹识别硬件: 支持";
  if (facts.faceMatches != 0) return "  面部识别硬件: 支持";
  return "";
}

Text AiNote(const ReportFacts& facts) {
  return facts.isWindows10Family && facts.npuMatches != 0 ? " [支持AI人工智能]" : "";
}

Text ModuleLines(const ReportFacts& facts) {
  // Outside a virtual machine, each module gets a line under the memory line. The module's index
  // text is shown as given.
  if (facts.isVirtualMachine) return "";
  Text lines;
  for (const MemoryModuleInfo& module : facts.memoryModules) {
    // A module whose maker and part number are both unknown starts with its size.
    const Text makerAndPart = TrimBlanks(module.makerAndPart);
    lines += Text(kListIndent) + module.index + ": " + (makerAndPart.empty() ? Text() : makerAndPart + " ") +
             module.moduleSize + " " + module.typeAndSpeed;
  }
  return lines;
}

}  // namespace

namespace {

// The hardware text up to the display section, and after the screen section.
Text HardwareTextBefore(const ReportFacts& facts) {
  Text text = "启动模式: " + facts.bootModeName;
  text += DeviceTypeText(facts);
  text += BiometricNote(facts);
  text += TpmLine(facts);
  text += "\r\n\r\n电脑型号: " + ValueOrFallback(facts.computerModel, "未知型号");
  text += "\r\n  制造商: " + facts.makerChinese;
  text += "\r\n设备编号: " + ValueOrFallback(facts.systemSerial, "None");
  text += "\r\n\r\n主板型号: " + ValueOrFallback(facts.boardModel, "未知型号");
  text += "\r\n主板编号: " + ValueOrFallback(facts.boardSerial, "None");
  text += "\r\n";
  // Without a socket, the BIOS version starts the line directly after "\r\n".
  if (!facts.isVirtualMachine && !facts.processorSocket.empty())
    text += "主板插槽: " + facts.processorSocket + "  ";
  text += "BIOS版本: " + ValueOrFallback(facts.biosVersion, "未知");
  text += "  更新日期: " + ValueOrFallback(facts.biosDate, "未知");
  text += "\r\n\r\n CPU型号: " + facts.processorBrand;
  text += "\r\n  核心数: " + facts.counts.cores;
  text += " 线程数: " + facts.counts.threads;
  // The warning follows the thread count, and the AI note follows the warning.
  if (!facts.hasWin11_24H2Instructions) text += "  不支持 Win11 24H2及以上";
  text += AiNote(facts);
  text += "\r\n\r\n";
  text += MemoryLine(facts);
  text += ModuleLines(facts);
  // The display section ends this piece, so the screen section follows it directly.
  text += "\r\n\r\n显卡信息: " + DisplayAdapterText(facts.displayAdapters);
  return text;
}

// The screen section keeps the makers' own model names ("DELL U2720Q"): the
// vendor rewrite would put Chinese into them.
Text ScreenSection(const ReportFacts& facts) { return "\r\n\r\n屏幕信息: " + MonitorText(facts.monitors); }

Text HardwareTextAfter(const ReportFacts& facts) {
  Text text = "\r\n\r\n网卡信息: " + NetworkAdapterText(facts.networkAdapters);
  // The battery block brings its own leading blank line, or nothing at all.
  text += BatteryBlock(facts);
  // This pair plus the one before the disk label gives four line ends when AudioText is empty.
  text += "\r\n\r\n";
  text += AudioText(facts.audioDevices);
  text += "\r\n\r\n硬盘信息: " + DiskText(facts.disks, facts.diskHealth);
  text += "\r\n\r\n";
  return text;
}

}  // namespace

// Neither a vendor rewrite nor the health-mark replacement happens here, so kHealthLineMark stays
// in any disk health line.
Text ComposeHardwareText(const ReportFacts& facts) {
  return HardwareTextBefore(facts) + ScreenSection(facts) + HardwareTextAfter(facts);
}

Text ComposeReport(const ReportFacts& facts, VendorRewrite rewriteVendorNames) {
  Text systemVersion = SystemVersionText(facts.version, facts.displayVersion);
  Text versionLine = systemVersion.empty() ? Text() : "\r\n系统版本: " + systemVersion;
  // The install date is left out in a preinstallation environment and when it is empty.
  Text installLine = !facts.isPreinstallationEnvironment && !facts.installDate.empty()
                         ? "\r\n安装日期: " + facts.installDate
                         : Text();
  Text hostName = facts.hostName.empty() ? Text("未知") : facts.hostName;
  Text before = HardwareTextBefore(facts);
  Text after = HardwareTextAfter(facts);
  // A null function pointer leaves both pieces as they were built.
  if (rewriteVendorNames) {
    // Before and after are rewritten separately, so ScreenSection joined in between never passes
    // through the rewrite.
    before = rewriteVendorNames(before);
    after = rewriteVendorNames(after);
  }
  Text hardware = before + ScreenSection(facts) + after;
  // The health lines get their blanks only now: the vendor rewrite folds a
  // line start of 13 blanks into one.
  hardware = ReplaceText(hardware, "\r\n" + Text(kHealthLineMark), "\r\n" + Text(13, ' '));
  // The edition and host name lines sit outside the rewritten part and keep their text as is.
  return "系统名称: " + facts.editionChinese + versionLine + "\r\n计算机名: " + hostName +
         installLine + "\r\n" + hardware;
}

// The tests show 29 "x\r\n" lines stay below the limit, while one more "\r\n" crosses it.
bool NeedsVerticalScrollBar(const Text& report) { return CountLines(report) > 29; }
