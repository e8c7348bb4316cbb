/*
 * Checks the report layout against exact expected text. Laptop() builds one fully filled
 * ReportFacts; each test copies it, changes a few fields, and compares either the whole report or
 * one section or helper. Hardware() calls ComposeHardwareText, which skips the vendor rewrite.
 * MarkIntel is a rewrite function that replaces "Intel" with "英特尔", so a test can see which parts
 * the rewrite reached. Table-driven tests loop over cases and stream the inputs into each failure
 * message.
 */
#include "report/report_layout.h"

#include <gtest/gtest.h>

#include "base/numbers.h"

namespace {

// A Windows 11 laptop with every section filled.
ReportFacts Laptop() {
  // Every field set here appears in the whole-report expectation below. Later tests rely on these
  // values, such as the "笔记本" chassis and the fingerprint note.
  ReportFacts f;
  f.bootModeName = "UEFI";
  f.windowsName = "Windows 11 Pro";
  f.editionChinese = "Windows 11 专业版";
  f.version = "10.0.22631.3007";
  f.displayVersion = "23H2";
  f.installDate = "2024-01-05 10:20:30";
  f.computerModel = "ThinkPad T14 Gen 3";
  f.boardModel = "21AHCTO1WW";
  f.systemMaker = "LENOVO";
  f.makerChinese = "联想";
  f.boardSerial = "L1HF2AB0C1D";
  f.systemSerial = "PF3XYZ12";
  f.hasWin11_24H2Instructions = 1;
  f.counts = {"12", "16"};
  f.processorBrand = "12th Gen Intel(R) Core(TM) i7-1260P";
  f.isWindows7OrLater = 1;
  f.tpmText = "v2.0";
  f.secureBootState = SecureBoot::kEnabled;
  f.bitLockerState = 1;
  // 2147483648 bytes is 2 GiB, which shows as "(2 GB)".
  f.displayAdapters.push_back({"PCI\\VEN_8086&DEV_46A6", "Intel(R) Iris(R) Xe Graphics", "", "", "2147483648", 1});
  f.networkAdapters.push_back({"", "Intel(R) Wi-Fi 6E AX211 160MHz", "", "", "", 0});
  f.networkAdapters.push_back({"", "Intel(R) Ethernet Connection (16) I219-V", "", "", "", 0});
  // The "-固态" mark is appended straight after the partition table, inside the bracket.
  f.disks.push_back({"1", "SAMSUNG MZVL2512HCJQ-00BL7", "476.9GB", "NVMe", "GPT", "", "-固态"});
  // Any status other than empty or "NO BATTERY" counts as a present battery.
  f.battery = {"Not Charging", "87%"};
  f.chargingStateWords = "未充电";
  f.batteries.push_back({"5B10W51867", "SMP", "57000 mWh", "52110 mWh", "45336 mWh", "91%", "213"});
  f.monitors.push_back({"京东方", "NE140FHM-N61", "14.0英寸", "1920x1080", "内置", "2021年"});
  // 16384 minus 16218 is 166 MiB, which is over the 100 MiB limit, so both sizes are shown.
  f.visibleMemoryMiB = 16218;
  f.installedMemoryMiB = 16384;
  f.memorySlotCount = "2";
  f.chassisType = "Notebook";
  f.chassisNameChinese = "笔记本";
  f.memoryModules.push_back({"Samsung M471A1K43EB1-CWE", "8GB", "DDR4 3200MT/s", "1"});
  // The padded maker text is trimmed, so both module lines read the same.
  f.memoryModules.push_back({"  Samsung M471A1K43EB1-CWE ", "8GB", "DDR4 3200MT/s", "2"});
  f.processorSocket = "LGA1700";
  // The inner blanks of the BIOS version survive, because fallbacks only test a trimmed copy.
  f.biosVersion = "N3MET18W (1.17 )";
  f.biosDate = "2023-08-09";
  f.audioDevices = {"Realtek(R) Audio", "Intel(R) Display Audio"};
  f.isWindows10Family = 1;
  // No NPU match means no AI note; one fingerprint match adds the fingerprint note.
  f.npuMatches = 0;
  f.fingerprintMatches = 1;
  f.hostName = "DESKTOP-7H2K";
  return f;
}

// No rewrite and no health-mark replacement happen through this helper.
Text Hardware(const ReportFacts& f) { return ComposeHardwareText(f); }

bool Contains(const Text& text, const Text& part) { return text.find(part) != Text::npos; }

Text MarkIntel(const Text& text) { return ReplaceText(text, "Intel", "英特尔"); }

}  // namespace

// Optional pieces absent from Laptop (VM label, face note, 24H2 warning, health lines) must not
// appear.
TEST(ReportLayout, WholeReportOfAFullyKnownLaptop) {
  const Text expected =
      "系统名称: Windows 11 专业版\r\n"
      "系统版本: 10.0.22631.3007 (23H2)\r\n"
      "计算机名: DESKTOP-7H2K\r\n"
      "安装日期: 2024-01-05 10:20:30\r\n"
      "启动模式: UEFI  设备类型: 笔记本  指纹识别硬件: 支持\r\n"
      " TPM模块: v2.0 安全启动: 已启用 BitLocker加密启动: 是\r\n"
      "\r\n"
      "电脑型号: ThinkPad T14 Gen 3\r\n"
      "  制造商: 联想\r\n"
      "设备编号: PF3XYZ12\r\n"
      "\r\n"
      "主板型号: 21AHCTO1WW\r\n"
      "主板编号: L1HF2AB0C1D\r\n"
      "主板插槽: LGA1700  BIOS版本: N3MET18W (1.17 )  更新日期: 2023-08-09\r\n"
      "\r\n"
      " CPU型号: 12th Gen Intel(R) Core(TM) i7-1260P\r\n"
      "  核心数: 12 线程数: 16\r\n"
      "\r\n"
      "内存信息: 总大小 16 GB (15.8 GB可用) 插槽数: 2\r\n"
      "          1: Samsung M471A1K43EB1-CWE 8GB DDR4 3200MT/s\r\n"
      "          2: Samsung M471A1K43EB1-CWE 8GB DDR4 3200MT/s\r\n"
      "\r\n"
      "显卡信息: 1: Intel(R) Iris(R) Xe Graphics (2 GB)\r\n"
      "\r\n"
      "屏幕信息: 1: 京东方 NE140FHM-N61 [14.0英寸-1920x1080-内置-2021年]\r\n"
      "\r\n"
      "网卡信息: 1: Intel(R) Wi-Fi 6E AX211 160MHz\r\n"
      "          2: Intel(R) Ethernet Connection (16) I219-V\r\n"
      "\r\n"
      "电池信息: 当前电量: 87% 充电状态: 未充电\r\n"
      "    型号: 5B10W51867\r\n"
      "  制造商: SMP\r\n"
      "设计容量: 57000 mWh\r\n"
      "最大容量: 52110 mWh\r\n"
      "当前容量: 45336 mWh\r\n"
      "  健康度: 91%  循环次数: 213\r\n"
      "\r\n"
      "声卡信息: 1: Realtek(R) Audio\r\n"
      "          2: Intel(R) Display Audio\r\n"
      "\r\n"
      "硬盘信息: 1: SAMSUNG MZVL2512HCJQ-00BL7 [476.9GB-NVMe-GPT-固态] \r\n"
      "\r\n";
  // The default null rewrite leaves every vendor name in its own spelling.
  EXPECT_EQ(ComposeReport(Laptop()), expected);
}

// "Intel" is planted in the edition and the host name to show that the header lines escape the
// rewrite.
TEST(ReportLayout, VendorRewriteTouchesOnlyTheHardwarePart) {
  ReportFacts f = Laptop();
  f.editionChinese = "Intel Windows";
  f.hostName = "Intel-PC";
  Text report = ComposeReport(f, MarkIntel);
  EXPECT_EQ(report.rfind("系统名称: Intel Windows\r\n", 0), 0u);
  EXPECT_TRUE(Contains(report, "计算机名: Intel-PC\r\n"));
  EXPECT_TRUE(Contains(report, " CPU型号: 12th Gen 英特尔(R) Core(TM)"));
  // Nothing from the boot-mode line onward may keep "Intel", because Laptop's screen has no such
  // name.
  EXPECT_FALSE(Contains(report.substr(report.find("启动模式")), "Intel"));
}

TEST(ReportLayout, ScreensNumberedWithMissingPiecesLeftOut) {
  EXPECT_EQ(MonitorText({}), "未知");
  EXPECT_EQ(MonitorText({{"京东方", "NV140FHM-N62", "14.0英寸", "1920x1080", "内置", "2021年"},
                         {"戴尔", "DELL U2720Q", "27.0英寸", "3840x2160", "外接", "2020年"}}),
            "1: 京东方 NV140FHM-N62 [14.0英寸-1920x1080-内置-2021年]\r\n"
            "          2: 戴尔 DELL U2720Q [27.0英寸-3840x2160-外接-2020年]");
  // The unknown size and connection are dropped along with their dashes.
  EXPECT_EQ(MonitorText({{"友达", "AUO38ED", "", "1366x768", "", "2013年"}}), "1: 友达 AUO38ED [1366x768-2013年]");
  // With no piece known, no bracket appears.
  EXPECT_EQ(MonitorText({{"ZZZ", "ZZZ0000", "", "", "", ""}}), "1: ZZZ ZZZ0000");
}

// A screen model containing "Intel" shows that the screen section is kept while its neighbours are
// rewritten.
TEST(ReportLayout, VendorRewriteLeavesScreenModelsAlone) {
  ReportFacts f = Laptop();
  f.monitors = {{"戴尔", "Intel DELL U2720Q", "", "", "", ""}};
  Text report = ComposeReport(f, MarkIntel);
  EXPECT_TRUE(Contains(report, "屏幕信息: 1: 戴尔 Intel DELL U2720Q\r\n\r\n网卡信息: 1: 英特尔(R) Wi-Fi"));
  EXPECT_TRUE(Contains(report, "显卡信息: 1: 英特尔(R) Iris"));
  // ComposeHardwareText never applies a rewrite.
  EXPECT_EQ(ComposeHardwareText(f).find("英特尔"), Text::npos);
}

TEST(ReportLayout, WithoutAudioTheDiskLabelFollowsFourLineEnds) {
  ReportFacts f = Laptop();
  f.audioDevices.clear();
  // The battery block ends, then two empty audio joins give four line ends before the disk label.
  EXPECT_TRUE(Contains(Hardware(f), "循环次数: 213\r\n\r\n\r\n\r\n硬盘信息: "));
  EXPECT_FALSE(Contains(Hardware(f), "声卡信息"));
  // With no battery as well, the network list meets the same four line ends.
  f.battery.status = "NO BATTERY";
  EXPECT_TRUE(Contains(Hardware(f), "(16) I219-V\r\n\r\n\r\n\r\n硬盘信息: 1: "));
}

TEST(ReportLayout, EmptyListsShowTheirFallbackWords) {
  ReportFacts f = Laptop();
  f.displayAdapters.clear();
  f.networkAdapters.clear();
  f.disks.clear();
  Text text = Hardware(f);
  f.monitors.clear();
  text = Hardware(f);
  // Adapter lists fall back to "Unknown", while screens and disks fall back to "未知".
  EXPECT_TRUE(Contains(text, "\r\n\r\n显卡信息: Unknown\r\n\r\n屏幕信息: 未知\r\n\r\n网卡信息: Unknown\r\n\r\n电池信息"));
  EXPECT_TRUE(Contains(text, "\r\n\r\n硬盘信息: 未知\r\n\r\n"));
  const Text tail = "\r\n\r\n硬盘信息: 未知\r\n\r\n";
  // The report ends with the disk section followed by two line ends.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ReportLayout, DisplayMemoryInWholeGigabytes) {
  struct Case { Text totalMemory; Text expected; };
  const Case cases[] = {
      {"", "1: GPU"},
      {"536870912", "1: GPU (1 GB)"},   // 0.5 rounds up
      {"268435456", "1: GPU (0 GB)"},   // 0.25 rounds down
      {"1610612736", "1: GPU (2 GB)"},  // 1.5
      {"8589934592", "1: GPU (8 GB)"},
      {"25769803776", "1: GPU (24 GB)"},
      {"not a number", "1: GPU (0 GB)"},
  };
  for (const Case& c : cases) {
    // A single adapter named "GPU" isolates the memory suffix from the numbering.
    std::vector<AdapterInfo> adapters(1);
    adapters[0].name = "GPU";
    adapters[0].totalMemory = c.totalMemory;
    EXPECT_EQ(DisplayAdapterText(adapters), c.expected) << c.totalMemory;
  }
}

TEST(ReportLayout, NumberedListsAlignLaterEntries) {
  std::vector<AdapterInfo> adapters(3);
  adapters[0].name = "A";
  adapters[1].name = "B";
  adapters[1].totalMemory = "4294967296";
  adapters[2].name = "C";
  // Only the adapter with memory gets a suffix; the later entries sit under the first after ten
  // blanks.
  EXPECT_EQ(DisplayAdapterText(adapters), "1: A\r\n          2: B (4 GB)\r\n          3: C");
  EXPECT_EQ(NetworkAdapterText(adapters), "1: A\r\n          2: B\r\n          3: C");
  EXPECT_EQ(AudioText({"X"}), "声卡信息: 1: X");
  EXPECT_EQ(AudioText({"X", "Y"}), "声卡信息: 1: X\r\n          2: Y");
  EXPECT_EQ(AudioText({}), "");
}

TEST(ReportLayout, DisksAreSeparatedByABlankLine) {
  std::vector<DiskInfo> disks(2);
  disks[0] = {"1", "NVMe Disk", "953.9GB", "NVMe", "GPT", "", "-固态"};
  // "03" is parsed, so it shows as "3". Empty SSD marks add nothing inside the bracket.
  disks[1] = {"03", "USB Disk", "0.0GB", "USB", "MBR", "", ""};
  EXPECT_EQ(DiskText(disks),
            "1: NVMe Disk [953.9GB-NVMe-GPT-固态] \r\n\r\n          3: USB Disk [0.0GB-USB-MBR] ");
}

TEST(ReportLayout, MemoryLineAmounts) {
  struct Case { long long installed, visible; Text expected; };
  const Case cases[] = {
      {16384, 16218, "内存信息: 总大小 16 GB (15.8 GB可用) 插槽数: 2"},
      {8192, 8092, "内存信息: 总大小 8 GB 插槽数: 2"},          // exactly 100 MiB apart
      {8192, 8091, "内存信息: 总大小 8 GB (7.9 GB可用) 插槽数: 2"},  // 101 MiB apart
      {0, 8092, "内存信息: 总大小 7.9 GB 插槽数: 2"},
      {4096, 8192, "内存信息: 总大小 4 GB 插槽数: 2"},          // tables list less than Windows sees
      {0, 0, "内存信息: 总大小 0 GB 插槽数: 2"},
      {32768, 32562, "内存信息: 总大小 32 GB (31.8 GB可用) 插槽数: 2"},
      {1023, 1000, "内存信息: 总大小 1 GB 插槽数: 2"},           // 0.999 shows as 1
  };
  for (const Case& c : cases) {
    ReportFacts f = Laptop();
    f.installedMemoryMiB = c.installed;
    f.visibleMemoryMiB = c.visible;
    EXPECT_EQ(MemoryLine(f), c.expected) << c.installed << " " << c.visible;
  }
  // An empty slot count drops the whole " 插槽数: " part.
  ReportFacts noSlots = Laptop();
  noSlots.memorySlotCount = "";
  EXPECT_EQ(MemoryLine(noSlots), "内存信息: 总大小 16 GB (15.8 GB可用)");
}

// A virtual machine changes the device type, the memory label and the module lines, and hides the
// socket.
TEST(ReportLayout, VirtualMachineMemoryAndDeviceType) {
  ReportFacts f = Laptop();
  f.isVirtualMachine = 1;
  Text text = Hardware(f);
  EXPECT_TRUE(Contains(text, "启动模式: UEFI  设备类型: 虚拟机  指纹识别硬件: 支持\r\n"));
  EXPECT_TRUE(Contains(text, "\r\n\r\n内存大小: 16 GB (15.8 GB可用)\r\n\r\n显卡信息: "));
  EXPECT_FALSE(Contains(text, "插槽数"));
  EXPECT_FALSE(Contains(text, "Samsung"));
  // Without a socket, the BIOS version starts its own line.
  EXPECT_TRUE(Contains(text, "主板编号: L1HF2AB0C1D\r\nBIOS版本: N3MET18W (1.17 )  更新日期: "));
  EXPECT_FALSE(Contains(text, "主板插槽"));
}

TEST(ReportLayout, DeviceTypeOutsideAVirtualMachine) {
  ReportFacts f = Laptop();
  EXPECT_EQ(DeviceTypeText(f), "  设备类型: 笔记本");
  f.chassisType = "";
  EXPECT_EQ(DeviceTypeText(f), "  设备类型: Unknown");
  // An empty socket outside a VM leaves the same layout as a VM.
  f.processorSocket = "";
  EXPECT_TRUE(Contains(Hardware(f), "主板编号: L1HF2AB0C1D\r\nBIOS版本: "));
}

TEST(ReportLayout, TpmLineRules) {
  struct Case { Text bootMode; int win7; Text tpm; SecureBoot secureBoot; int bitLocker; Text expected; };
  const Case cases[] = {
      {"UEFI", 1, "v2.0", SecureBoot::kEnabled, 0, "\r\n TPM模块: v2.0 安全启动: 已启用"},
      {"UEFI", 1, "v2.0", SecureBoot::kDisabled, 0, "\r\n TPM模块: v2.0 安全启动: 已关闭"},
      {"UEFI X86", 1, "v1.2", SecureBoot::kUnsupported, 1, "\r\n TPM模块: v1.2 安全启动: 不支持 BitLocker加密启动: 是"},
      {"UEFI", 1, "v2.0", SecureBoot::kUnsupported, 0, "\r\n TPM模块: v2.0 安全启动: 不支持"},
      {"BIOS/Legacy", 1, "v2.0", SecureBoot::kEnabled, 1, "\r\n TPM模块: v2.0 BitLocker加密启动: 是"},
      {"bios/legacy", 1, "v2.0", SecureBoot::kDisabled, 0, "\r\n TPM模块: v2.0"},
      {"UEFI", 1, "", SecureBoot::kEnabled, 1, ""},
      {"UEFI", 0, "v2.0", SecureBoot::kEnabled, 1, ""},  // older than Windows 7
  };
  for (const Case& c : cases) {
    ReportFacts f = Laptop();
    f.bootModeName = c.bootMode;
    f.isWindows7OrLater = c.win7;
    f.tpmText = c.tpm;
    f.secureBootState = c.secureBoot;
    f.bitLockerState = c.bitLocker;
    // The fingerprint note comes from Laptop, so the TPM line is checked right after it.
    const Text head = "启动模式: " + c.bootMode + "  设备类型: 笔记本  指纹识别硬件: 支持";
    // rfind with position 0 equals 0 only when the text starts with the given prefix.
    EXPECT_EQ(Hardware(f).rfind(head + c.expected + "\r\n\r\n电脑型号: ", 0), 0u)
        << c.bootMode << " " << static_cast<int>(c.secureBoot);
  }
}

TEST(ReportLayout, BatteryBlockRules) {
  ReportFacts f = Laptop();
  // Status is compared ignoring case; the empty status also means no battery.
  for (const char* absent : {"", "NO BATTERY", "No Battery", "no battery"}) {
    f.battery.status = absent;
    EXPECT_EQ(BatteryBlock(f), "") << absent;
  }
  f.battery = {"Charging", "未知电量"};
  f.chargingStateWords = "正在充电";
  // Models of only blanks, or empty, are skipped, leaving the summary line alone.
  f.batteries = {{"  ", "A", "1", "2", "3"}, {"", "B", "1", "2", "3"}};
  EXPECT_EQ(BatteryBlock(f), "\r\n\r\n电池信息: 当前电量: 未知电量 充电状态: 正在充电");
  // The first record has a blank-only model and is skipped. The second has all seven fields, so
  // its health and cycle count show "未知".
  f.batteries = {{"\xA1\xA1", "A", "1", "2", "3"}, {"BAT 2", "未知", "未知", "未知", "未知", "未知", "未知"}};
  EXPECT_EQ(BatteryBlock(f),
            "\r\n\r\n电池信息: 当前电量: 未知电量 充电状态: 正在充电"
            "\r\n    型号: BAT 2\r\n  制造商: 未知\r\n设计容量: 未知\r\n最大容量: 未知\r\n当前容量: 未知"
            "\r\n  健康度: 未知  循环次数: 未知");
  // An unknown status still counts as a present battery.
  EXPECT_TRUE(IsBatteryPresent("UNKNOWN"));
  EXPECT_FALSE(IsBatteryPresent("nO bAtTeRy"));
}

TEST(ReportLayout, DeviceScanNotes) {
  // Each case gives the expected text right after the device type and right after the thread
  // count.
  struct Case { int win10; int npu; int fingerprint; int face; Text afterDeviceType; Text afterThreads; };
  const Case cases[] = {
      {1, 0, 1, 1, "  指纹识别硬件: 支持", ""},
      {1, 0, 0, 1, "  面部识别硬件: 支持", ""},
      {1, 2, 0, 0, "", " [支持AI人工智能]"},
      {1, 1, 3, 0, "  指纹识别硬件: 支持", " [支持AI人工智能]"},
      {0, 1, 1, 1, "", ""},
  };
  for (const Case& c : cases) {
    ReportFacts f = Laptop();
    f.isWindows10Family = c.win10;
    f.npuMatches = c.npu;
    f.fingerprintMatches = c.fingerprint;
    f.faceMatches = c.face;
    Text text = Hardware(f);
    EXPECT_TRUE(Contains(text, "设备类型: 笔记本" + c.afterDeviceType + "\r\n TPM模块")) << c.npu << c.fingerprint;
    EXPECT_TRUE(Contains(text, "线程数: 16" + c.afterThreads + "\r\n\r\n内存信息")) << c.npu;
  }
  ReportFacts old = Laptop();
  old.hasWin11_24H2Instructions = 0;
  old.npuMatches = 1;
  // The 24H2 warning comes before the AI note on the same line.
  EXPECT_TRUE(Contains(Hardware(old), "线程数: 16  不支持 Win11 24H2及以上 [支持AI人工智能]\r\n"));
}

TEST(ReportLayout, InstallDateAndVersionLines) {
  ReportFacts f = Laptop();
  // A preinstallation environment hides the install date even when one is known.
  f.isPreinstallationEnvironment = 1;
  EXPECT_FALSE(Contains(ComposeReport(f), "安装日期"));
  f.isPreinstallationEnvironment = 0;
  f.installDate = "";
  EXPECT_FALSE(Contains(ComposeReport(f), "安装日期"));

  f.displayVersion = "   ";
  EXPECT_TRUE(Contains(ComposeReport(f), "\r\n系统版本: 10.0.22631.3007\r\n计算机名"));
  f.displayVersion = "\xA1\xA1";  // an ideographic space is a blank too
  EXPECT_TRUE(Contains(ComposeReport(f), "\r\n系统版本: 10.0.22631.3007\r\n计算机名"));
  f.displayVersion = " 24H2";
  // A label with a leading blank is kept verbatim inside the parentheses.
  EXPECT_TRUE(Contains(ComposeReport(f), "\r\n系统版本: 10.0.22631.3007 ( 24H2)\r\n计算机名"));
  f.version = "";
  f.displayVersion = "";
  // An empty version with no label removes the version line completely.
  EXPECT_EQ(ComposeReport(f).rfind("系统名称: Windows 11 专业版\r\n计算机名: DESKTOP-7H2K\r\n启动模式", 0), 0u);
  f.hostName = "";
  // An empty host name falls back to "未知".
  EXPECT_TRUE(Contains(ComposeReport(f), "\r\n计算机名: 未知\r\n"));
}

TEST(ReportLayout, IdentityFallbacksTestTrimmedButShowUntrimmed) {
  ReportFacts f = Laptop();
  f.computerModel = "  ";
  f.boardModel = "";
  // A serial made only of an ideographic space also takes the fallback word.
  f.systemSerial = "\xA1\xA1";
  f.boardSerial = " ";
  f.biosVersion = "  ";
  f.biosDate = "";
  Text text = Hardware(f);
  EXPECT_TRUE(Contains(text, "电脑型号: 未知型号\r\n"));
  EXPECT_TRUE(Contains(text, "主板型号: 未知型号\r\n主板编号: None\r\n"));
  EXPECT_TRUE(Contains(text, "设备编号: None\r\n"));
  EXPECT_TRUE(Contains(text, "BIOS版本: 未知  更新日期: 未知\r\n"));
  f.computerModel = " T14 ";
  // A value with real content is shown with its padding intact.
  EXPECT_TRUE(Contains(Hardware(f), "电脑型号:  T14 \r\n"));
  EXPECT_EQ(ValueOrFallback(" x ", "F"), " x ");
  EXPECT_EQ(ValueOrFallback("\xA1\xA1 ", "F"), "F");
}

TEST(ReportLayout, ScrollBarAfterTwentyNineLines) {
  Text lines29, lines30;
  for (int i = 0; i < 29; ++i) lines29 += "x\r\n";
  // The extra "\r\n" pushes the text over the limit, while 29 "x\r\n" lines stay within it.
  lines30 = lines29 + "\r\n";
  EXPECT_FALSE(NeedsVerticalScrollBar(lines29));
  EXPECT_TRUE(NeedsVerticalScrollBar(lines30));
  EXPECT_FALSE(NeedsVerticalScrollBar(""));
  // The full laptop report runs past one screen.
  Text report = ComposeReport(Laptop());
  // The whole-report expectation above counts 42 lines by CountLines.
  EXPECT_EQ(CountLines(report), 42);
  EXPECT_TRUE(NeedsVerticalScrollBar(report));
}

TEST(ReportLayout, ReportEndsWithTwoLineEndsWhateverIsMissing) {
  // Default ReportFacts: every text is empty, every count is 0 and every flag is false.
  ReportFacts empty;
  Text report = ComposeReport(empty);
  // Empty facts still give every fixed label. The chassis shows "Unknown" and memory shows 0 GB
  // with no slots. The 24H2 warning appears because the flag is false, and there is no TPM line,
  // battery or audio.
  EXPECT_EQ(report,
            "系统名称: \r\n计算机名: 未知\r\n"
            "启动模式:   设备类型: Unknown\r\n\r\n"
            "电脑型号: 未知型号\r\n  制造商: \r\n设备编号: None\r\n\r\n"
            "主板型号: 未知型号\r\n主板编号: None\r\n"
            "BIOS版本: 未知  更新日期: 未知\r\n\r\n"
            " CPU型号: \r\n  核心数:  线程数:   不支持 Win11 24H2及以上\r\n\r\n"
            "内存信息: 总大小 0 GB\r\n\r\n"
            "显卡信息: Unknown\r\n\r\n屏幕信息: 未知\r\n\r\n网卡信息: Unknown\r\n\r\n\r\n\r\n"
            "硬盘信息: 未知\r\n\r\n");
}
