/*
 * Checks the SMBIOS memory, slot, chassis, socket and BIOS probes against tables built from
 * fixture helpers. SmbiosTable creates one typed table with its fields, and Smbios joins the
 * tables into the text the probes parse. Module and DeviceOfArray build Memory Device fields.
 * Modules runs MemoryModules and checks that its returned count matches the list length. Most
 * cases follow one pattern: build a minimal table set, probe it, and compare the report texts for
 * module lines, sizes, speeds and maker words.
 */
#include "probes/platform/memory.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"

using fixtures::Fields;
using fixtures::Smbios;
using fixtures::SmbiosTable;

namespace {

// Memory devices are SMBIOS type 17.
Text MemoryDevice(const Fields& fields) { return SmbiosTable(17, "Memory Device", fields); }

// An empty size leaves out the Device Size line altogether, which is how an empty slot appears.
// Every other field is always written, even when empty.
Fields Module(const Text& size, const Text& maker, const Text& part, const Text& speed,
              const Text& configured, const Text& type) {
  Fields fields;
  if (!size.empty()) fields.push_back({"Device Size", size});
  fields.push_back({"Manufacturer", maker});
  fields.push_back({"Part Number", part});
  fields.push_back({"Speed (MT/s)", speed});
  fields.push_back({"Configured Memory Speed (MT/s)", configured});
  fields.push_back({"Device Type", type});
  return fields;
}

// The EXPECT_EQ ties MemoryModules' return value to the list length. This holds only because each
// test starts from an empty list; the appending case below tests the count separately.
std::vector<MemoryModuleInfo> Modules(const Text& smbios) {
  std::vector<MemoryModuleInfo> modules;
  int count = MemoryModules(smbios, modules);
  EXPECT_EQ(count, static_cast<int>(modules.size()));
  return modules;
}

// The second device has no size and counts as an empty slot, and the fourth has an empty size.
// Neither gets a line, but each still uses up a slot number, so the lines are numbered 1 and 3.
// The installed total is 8 GiB + 16 GiB = 24576 MiB.
TEST(MemoryModules, EmptySlotsAreSkippedButKeepTheirNumber) {
  Text smbios = Smbios({
      SmbiosTable(16, "Memory Array", {{"Number of Slots", "4"}}),
      MemoryDevice(Module("8589934592", "Samsung", "M471A1K43DB1-CWE", "3200", "3200", "DDR4")),
      MemoryDevice(Module("", "Unknown", "", "0", "0", "Unknown")),
      MemoryDevice(Module("17179869184", "SK Hynix", "HMA82GS6DJR8N-XN", "3200", "2933", "DDR4")),
      MemoryDevice({{"Device Size", ""}, {"Manufacturer", "Samsung"}}),
  });
  auto modules = Modules(smbios);
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].makerAndPart, "Samsung M471A1K43DB1-CWE");
  EXPECT_EQ(modules[0].moduleSize, "8GB");
  // The speed of 3200 is shown rather than the configured speed, even where the two differ.
  EXPECT_EQ(modules[0].typeAndSpeed, "DDR4 3200MHz");
  EXPECT_EQ(modules[0].index, "1");
  EXPECT_EQ(modules[1].makerAndPart, "SK Hynix HMA82GS6DJR8N-XN");
  EXPECT_EQ(modules[1].moduleSize, "16GB");
  EXPECT_EQ(modules[1].index, "3");
  EXPECT_EQ(InstalledMemoryMiB(smbios), 24576);
}

// The list already holds one default entry, so the new module is appended at index 1. The return
// value is the whole length of the list, 2, not the number of modules added.
TEST(MemoryModules, AppendsToTheCallersList) {
  std::vector<MemoryModuleInfo> modules(1);
  Text smbios = Smbios({MemoryDevice(Module("4294967296", "Micron", "", "2400", "", "DDR4"))});
  EXPECT_EQ(MemoryModules(smbios, modules), 2);
  EXPECT_EQ(modules[1].makerAndPart, "Micron");
}

// Cases: a missing or zero speed falls back to the configured speed, and with neither present only
// the type is shown. A "MT/s" unit spelled by the firmware becomes MHz, keeping its space. A blank
// or empty type shows as "Unknown".
TEST(MemoryModules, SpeedAndTypeTexts) {
  struct Case {
    Text speed, configured, type, expected;
  } cases[] = {
      {"3200", "2933", "DDR4", "DDR4 3200MHz"},
      {"0", "2666", "DDR4", "DDR4 2666MHz"},
      {" 0 ", "2666", "DDR4", "DDR4 2666MHz"},
      {"", "4800", "DDR5", "DDR5 4800MHz"},
      {"", "", "DDR5", "DDR5"},
      {"0", "", "DDR5", "DDR5"},
      {"0", " ", "LPDDR5", "LPDDR5"},
      {"6400 MT/s", "", "LPDDR5", "LPDDR5 6400 MHz"},
      {"5600mt/s", "", "DDR5", "DDR5 5600MHz"},
      {"3200", "", " ", "Unknown 3200MHz"},
      {"3200", "", "", "Unknown 3200MHz"},
  };
  for (const Case& c : cases) {
    auto modules = Modules(Smbios({MemoryDevice(Module("8589934592", "Samsung", "", c.speed, c.configured, c.type))}));
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].typeAndSpeed, c.expected) << c.speed << "/" << c.configured << "/" << c.type;
  }
}

// 1610612736 bytes is 1.5 GiB and shows as 2GB, so halves round up. 1072693248 bytes is exactly
// 1023 MiB and is shown in MB. A size that is not a number shows as 0GB.
TEST(MemoryModules, SizesRoundHalvesAwayFromZero) {
  struct Case {
    Text size, expected;
  } cases[] = {
      {"12884901888", "12GB"}, {"0", "0GB"}, {"no size", "0GB"},
      {"1610612736", "2GB"},   {"1073741823", "1GB"}, {"34359738368", "32GB"},
      // Under 1 GiB in MB, which whole GiB would show as 1GB or 0GB.
      {"536870912", "512MB"},  {"268435456", "256MB"}, {"1072693248", "1023MB"},
  };
  for (const Case& c : cases) {
    auto modules = Modules(Smbios({MemoryDevice(Module(c.size, "Samsung", "", "3200", "", "DDR4"))}));
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].moduleSize, c.expected) << c.size;
  }
}

TEST(MemoryModules, PartNumberOfBlanksIsLeftOut) {
  auto modules = Modules(Smbios({MemoryDevice(Module("8589934592", "Kingston", "   ", "3200", "", "DDR4"))}));
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].makerAndPart, "Kingston");
}

TEST(InstalledMemoryMiB, SumsEveryKnownSize) {
  // 8 + 8 + 4 GiB gives 20480 MiB.
  EXPECT_EQ(InstalledMemoryMiB(Smbios({MemoryDevice(Module("8589934592", "A", "", "", "", "DDR4")),
                                       MemoryDevice(Module("8589934592", "A", "", "", "", "DDR4")),
                                       MemoryDevice(Module("4294967296", "A", "", "", "", "DDR4"))})),
            20480);
  // A zero size adds nothing; no device at all gives 0.
  EXPECT_EQ(InstalledMemoryMiB(Smbios({MemoryDevice(Module("0", "A", "", "", "", "DDR4"))})), 0);
  EXPECT_EQ(InstalledMemoryMiB(""), 0);
  EXPECT_EQ(InstalledMemoryMiB(fixtures::Fixture("wine-smbios.txt")), 0);
  // Half a MiB is truncated away.
  EXPECT_EQ(InstalledMemoryMiB(Smbios({MemoryDevice(Module("1572864", "A", "", "", "", "DDR"))})), 1);
  // A size no machine has must not overflow.
  EXPECT_GT(InstalledMemoryMiB(Smbios({MemoryDevice(Module("1e300", "A", "", "", "", "DDR"))})), 0);
}

// The type-171 table adds its 8 GiB and the type-7 table does not, so the total is 8192 + 8192 =
// 16384 MiB.
TEST(InstalledMemoryMiB, VendorTablesOfType170To179CountAsMemoryDevices) {
  Text smbios = Smbios({MemoryDevice(Module("8589934592", "A", "", "", "", "DDR4")),
                        SmbiosTable(171, "OEM-specific", {{"Device Size", "8589934592"}}),
                        SmbiosTable(7, "Cache Information", {{"Device Size", "8589934592"}})});
  EXPECT_EQ(InstalledMemoryMiB(smbios), 16384);
}

// A Number of Slots value comes back with its padding removed. Without that field, or without any
// type-16 table, the result is "".
TEST(MemorySlotCount, BlanksRemovedAndMissingArrayEmpty) {
  EXPECT_EQ(MemorySlotCount(Smbios({SmbiosTable(16, "Memory Array", {{"Number of Slots", "4 "}})})), "4");
  EXPECT_EQ(MemorySlotCount(Smbios({SmbiosTable(16, "Memory Array", {{"Number of Slots", " 2\xA1\xA1"}})})), "2");
  EXPECT_EQ(MemorySlotCount(Smbios({SmbiosTable(16, "Memory Array", {{"Location", "System Board"}})})), "");
  EXPECT_EQ(MemorySlotCount(fixtures::Fixture("wine-smbios.txt")), "");
  EXPECT_EQ(MemorySlotCount(""), "");
}

TEST(ChassisType, FirstTypeLineOfTheEnclosureTable) {
  Text smbios = Smbios({SmbiosTable(3, "System Enclosure Information",
                                    {{"Type", "Notebook"}, {"Manufacturer", "LENOVO"}})});
  EXPECT_EQ(ChassisType(smbios), "Notebook");
  EXPECT_EQ(ChassisType(""), "");
}

// Each row replaces its word wherever it occurs in the text, case ignored. Words with no row stay,
// as "Sub" and "Enclosure" do. "Mini Tower" becomes a single name, not "Mini" plus the "Tower"
// row, so row order matters. Text with no matching row comes back unchanged.
TEST(ChassisNameChinese, RowsApplyInOrderToAnyPartOfTheText) {
  struct Case {
    Text type, expected;
  } cases[] = {
      {"Notebook", "笔记本"},
      {"notebook", "笔记本"},
      {"Mini Tower", "迷你机箱"},
      {"Tower", "机箱"},
      {"Convertible", "可旋转"},
      {"Laptop", "笔记本"},
      {"Sub Notebook", "Sub 笔记本"},
      {"Blade Enclosure", "刀片 Enclosure"},
      {"Desktop Mini PC", "台式机 迷你电脑"},
      {"Advanced TCA", "高级 TCA"},
      {"Detachable", "可拆卸"},
      {"Hand Held", "掌上电脑"},
      {"Other", "其他"},
      {"Rack Mount Chassis", "机架主机"},
      {"Unknown", "Unknown"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChassisNameChinese(c.type), c.expected) << c.type;
}

// The cpu text's socket lines come before the SMBIOS Processor Upgrade, as the first two
// expectations show. The upgrade value is used only when the cpu text is empty, and with no source
// at all the result is "Other". A leading "Socket " is stripped whatever its case.
TEST(ProcessorSocket, ThreeSourcesThenOtherWithoutTheWordSocket) {
  Text smbiosWithUpgrade = Smbios({SmbiosTable(4, "Processor Information",
                                               {{"Socket Designation", "U3E1"},
                                                {"Processor Upgrade", "Socket BGA1528"}})});
  Text cpuType = fixtures::Lines({"            Socket Designation: CPU 1", "            Socket Type: Socket AM5"});
  Text cpuDesignation = fixtures::Lines({"            Socket Designation: LGA1700"});
  EXPECT_EQ(ProcessorSocket(smbiosWithUpgrade, cpuType), "AM5");
  EXPECT_EQ(ProcessorSocket(smbiosWithUpgrade, cpuDesignation), "LGA1700");
  EXPECT_EQ(ProcessorSocket(smbiosWithUpgrade, ""), "BGA1528");
  EXPECT_EQ(ProcessorSocket("", ""), "Other");
  EXPECT_EQ(ProcessorSocket(Smbios({SmbiosTable(4, "Processor Information", {{"Processor Upgrade", "socket lga1700"}})}), ""),
            "lga1700");
  // An empty value is not blank-tested: a value of blanks stands.
  EXPECT_EQ(ProcessorSocket("", fixtures::Lines({"            Socket Type:  "})), " ");
}

TEST(BiosVersionAndDate, FromTheBiosTable) {
  Text smbios = Smbios({SmbiosTable(0, "BIOS Information",
                                    {{"Vendor", "LENOVO"}, {"Version", "N2IET92W (1.70 )"},
                                     {"Release Date", "09/21/2020"}}),
                        SmbiosTable(1, "System Information", {{"Version", "ThinkPad T490"}})});
  // Version comes from the type-0 BIOS table, not from System Information's Version.
  EXPECT_EQ(BiosVersion(smbios), "N2IET92W (1.70 )");
  EXPECT_EQ(BiosDate(smbios), "09/21/2020");
  EXPECT_EQ(BiosVersion(""), "");
  EXPECT_EQ(BiosDate(""), "");
}

}  // namespace

namespace {

// Builds a type-16 array whose Table Handle the devices refer to. Each device's Physical Memory
// Array Handle is written in 0x form, so "4" must match "0x0004".
Text MemoryArray(const Text& handle, const Text& use) {
  return SmbiosTable(16, "Memory Array", {{"Table Handle", handle}, {"Use", use}, {"Number of Slots", "2"}});
}

Text DeviceOfArray(const Text& arrayHandle, const Fields& fields) {
  Fields all = {{"Physical Memory Array Handle", arrayHandle}};
  all.insert(all.end(), fields.begin(), fields.end());
  return MemoryDevice(all);
}

}  // namespace

// Devices of the Flash Memory array, and devices whose type is Flash, get neither a line nor a
// number. The empty slot in the system array keeps number 2, so the second Samsung is numbered 3.
TEST(MemoryModules, FlashChipsGetNoLineAndNoNumber) {
  Text smbios = Smbios({
      MemoryArray("4", "Flash Memory"),
      DeviceOfArray("0x0004", Module("8388608", "NULL", "NULL", "0", "0", "Other")),
      MemoryArray("6", "System Memory"),
      DeviceOfArray("0x0006", Module("8589934592", "Samsung", "M471A1K43DB1-CWE", "3200", "", "DDR4")),
      DeviceOfArray("0x0006", Module("", "NULL", "NULL", "0", "0", "Unknown")),
      DeviceOfArray("0x0006", Module("4194304", "NULL", "NULL", "0", "0", "Flash")),
      DeviceOfArray("0x0006", Module("8589934592", "Samsung", "M471A1K43DB1-CWE", "3200", "", "DDR4")),
  });
  auto modules = Modules(smbios);
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].index, "1");
  EXPECT_EQ(modules[1].index, "3");
  // A record made before the tool printed the array's use is system memory.
  modules = Modules(Smbios({DeviceOfArray("0x0009", Module("8589934592", "Samsung", "", "", "", "DDR4"))}));
  EXPECT_EQ(modules.size(), 1u);
}

// Each case goes through ModuleMakerName, DecodeHexPartNumber and the trimming of the part number.
// A maker word that comes out empty leaves only the part number. A part number of "Unknown" is
// dropped, so the Samsung case shows the maker alone.
TEST(MemoryModules, TemplatesAndCodesBecomeWhatTheModuleIs) {
  struct Case {
    Text maker, part, moduleId, expected;
  } cases[] = {
      {"ABCD", "123456789012345678", "", ""},
      {"Manufacturer01", "PartNum1", "", ""},
      {"NULL", "MT62F1G32D4DR-031 WT  ", "", "Micron Technology MT62F1G32D4DR-031 WT"},
      {"0x80AD", "0x48594D503131325336344352362D53362020", "", "SK hynix HYMP112S64CR6-S6"},
      {"0420", "F3-12800CL9-4GBXL", "", "G.Skill F3-12800CL9-4GBXL"},
      {"Unknown", "Unknown", "Bank 1, Hex 0xCE (Samsung)", "Samsung"},
      {"Undefined", "  UBE3D4AA-MGCR     ", "", "UBE3D4AA-MGCR"},
      {"Hynix/Hyundai", "HMT351S6CFR8C-PB  ", "", "Hynix/Hyundai HMT351S6CFR8C-PB"},
      {"NULL", "TEAMGROUP-UD4-2666", "", "TEAMGROUP-UD4-2666"},  // the part names its maker
  };
  for (const Case& c : cases) {
    Fields fields = Module("4294967296", c.maker, c.part, "1600", "", "DDR3");
    if (!c.moduleId.empty()) fields.push_back({"Module Manufacturer ID", c.moduleId});
    auto modules = Modules(Smbios({MemoryDevice(fields)}));
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].makerAndPart, c.expected) << c.maker << " " << c.part;
  }
}
