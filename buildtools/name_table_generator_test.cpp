/*
 * Tests the generator through its public functions only. Small fixtures are written in each list's
 * own layout: pci.ids and override text, NVIDIA's JSON and amdgpu.ids. They go through
 * CollectNameTableEntries or the single-purpose helpers, and the results are compared row by row
 * with expected names. Each test builds its own entries from the constant fixtures, so the tests
 * share no state and can run in any order. Table layout is checked by reading values back with the
 * same key function the generator uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "buildtools/name_table_generator.h"
#include "base/lookup_key.h"
#include "base/md5.h"
#include "base/ini_text.h"

namespace {

// A small excerpt in the layout of pci.ids (tabs, two blanks after IDs).
const char kPciIds[] =
    "#\tList of PCI ID's\n"
    "\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
    "\t\t1002 0e3a  Radeon RX 6900 XT\n"
    "\tab28  Navi 21/23 HDMI/DP Audio Controller\n"
    "\t4385  SBx00 SMBus Controller\n"
    "10de  NVIDIA Corporation\n"
    "\t1c8d  GP107M [GeForce GTX 1050 Mobile]\n"
    "\t\t1028 0798  GeForce GTX 1050 Mobile\n"
    "\t\t1028 07be  GeForce GTX 1050 Ti Mobile\n"
    "\t\t103c 8259  OMEN by HP Laptop 15\n"
    "\t1c8e  GP107M\n"
    "\t\t17aa 39d1  GeForce GTX 1050 3GB\n"
    "\t2544  GA106 [GeForce RTX 3060]\n"
    "\t228e  GA106 High Definition Audio Controller\n"
    "\t0a64  ION\n"
    "10ec  Realtek Semiconductor Co., Ltd.\n"
    "\t5227  RTS5227 PCI Express Card Reader\n"
    "\t8168  RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller\n"
    "\t\t1043 8432  P5Q Pro Turbo motherboard\n"
    "\t\t10ec 8168  RTL8111/8168 PCI Express Gigabit Ethernet controller\n"
    "\t8197  SmartLAN56 56K Modem\n"
    "102b  Matrox Electronics Systems Ltd.\n"
    "\t0522  MGA G200e [Pilot] ServerEngines (SEP1)\n"
    "8086  Intel Corporation\n"
    "# a comment inside a vendor\n"
    "\t08b1  Wireless 7260\n"
    "\t\t8086 4070  Dual Band Wireless-AC 7260\n"
    "\t\t1028 4470  Latitude E7440\n"
    "\t24fd  Wireless 8265 / 8275\n"
    "\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]\n"
    "\t\t1028 0869  Vostro 3470\n"
    "\t3e0f  8th Gen Core 4-core Host Bridge/DRAM Registers [Coffee Lake H]\n"
    "\t2562  82845G/GL[Brookdale-G]/GE Chipset Integrated Graphics Device\n"
    "\t15bc  Ethernet Connection (7) I219-V\n"
    "\t2723  Wi-Fi 6 AX200\n"
    "\t15e8  JHL7540 Thunderbolt 3 NHI [Titan Ridge 2C 2018]\n"
    "1ae0  Google, Inc.\n"
    "\t0042  Compute Engine Virtual Ethernet [gVNIC]\n"
    "\n"
    "C 02  Network controller\n"
    "\t00  Ethernet controller\n";

// One network override replaces pci.ids' name for 10EC:8168. One display override adds 1C8E, whose
// own pci.ids line is the bare code name "GP107M" and so gives no entry. "broken line" has no '|'
// fields, and the expected list below has no entry for it.
const char kOverrides[] =
    "# comment\n"
    "network|PCI\\VEN_10EC&DEV_8168|Realtek PCIe GbE Family Controller\n"
    "display|PCI\\VEN_10DE&DEV_1C8E|NVIDIA GeForce GTX 1050 (override)\n"
    "broken line\n";

// One expected entry, joined later into the same "section|id|name" form the --list output uses.
struct Row {
  const char* section;
  const char* id;
  const char* name;
};

}  // namespace

TEST(NameTableGenerator, PicksDisplayAndNetworkDevicesAndNamesThem) {
  // The two-argument overload takes only pci.ids and overrides, so every name here comes from
  // pci.ids or the overrides, never from the vendor lists.
  std::vector<NameTableEntry> entries = CollectNameTableEntries(kPciIds, kOverrides);
  // Traced examples: "Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]" keeps only its last brackets and
  // gets "AMD " in front. Under 1C8D, subsystem 0798 repeats the device's name and 103C:8259 is a
  // laptop model, so only 07BE stays. 2562 loses its inner "[Brookdale-G]", and Matrox's "[Pilot]"
  // goes the same way.
  const Row expected[] = {
      {"amd", "PCI\\VEN_1002&DEV_73BF", "AMD Radeon RX 6800/6800 XT / 6900 XT"},
      {"amd", "PCI\\VEN_1002&DEV_73BF&SUBSYS_0E3A1002", "AMD Radeon RX 6900 XT"},
      {"nVIDIA", "PCI\\VEN_10DE&DEV_1C8D&SUBSYS_07BE1028", "NVIDIA GeForce GTX 1050 Ti Mobile"},
      {"nVIDIA", "PCI\\VEN_10DE&DEV_1C8D", "NVIDIA GeForce GTX 1050 Mobile"},
      // (1C8E's subsystem entry goes: an override of the device replaces it.)
      {"nVIDIA", "PCI\\VEN_10DE&DEV_2544", "NVIDIA GeForce RTX 3060"},
      {"nVIDIA", "PCI\\VEN_10DE&DEV_1C8E", "NVIDIA GeForce GTX 1050 (override)"},
      {"Intel", "PCI\\VEN_8086&DEV_3E92", "Intel UHD Graphics 630"},
      {"Intel", "PCI\\VEN_8086&DEV_2562", "Intel 82845G/GL/GE Chipset Integrated Graphics Device"},
      {"Others", "PCI\\VEN_102B&DEV_0522", "Matrox MGA G200e ServerEngines (SEP1)"},
      {"NET", "PCI\\VEN_10EC&DEV_8168", "Realtek PCIe GbE Family Controller"},
      {"NET", "PCI\\VEN_8086&DEV_08B1", "Intel Wireless 7260"},
      {"NET", "PCI\\VEN_8086&DEV_08B1&SUBSYS_40708086", "Intel Dual Band Wireless-AC 7260"},
      {"NET", "PCI\\VEN_8086&DEV_24FD", "Intel Wireless 8265 / 8275"},
      {"NET", "PCI\\VEN_8086&DEV_15BC", "Intel Ethernet Connection (7) I219-V"},
      {"NET", "PCI\\VEN_8086&DEV_2723", "Intel Wi-Fi 6 AX200"},
      {"NET", "PCI\\VEN_1AE0&DEV_0042", "Google Compute Engine Virtual Ethernet"},
  };
  // Joining each row into one string makes a failed comparison print the whole row, not just a
  // field.
  std::vector<Text> got, want;
  for (const NameTableEntry& e : entries) got.push_back(e.section + "|" + e.hardwareId + "|" + e.name);
  for (const Row& r : expected) want.push_back(Text(r.section) + "|" + r.id + "|" + r.name);
  // Sections in file order; within a section, database order with the
  // overrides' new IDs last. Subsystem entries that only repeat the device's
  // name, board and laptop models, audio functions, chipset parts, card
  // readers, modems and bare chip code names have no entry.
  std::vector<Text> sortedGot = got, sortedWant = want;
  // Sorting both sides compares membership, duplicates included, independently of order; section
  // order is checked separately below.
  EXPECT_EQ(got.size(), want.size());
  std::sort(sortedGot.begin(), sortedGot.end());
  std::sort(sortedWant.begin(), sortedWant.end());
  EXPECT_EQ(sortedGot, sortedWant);
  // at only moves forward. An entry whose section comes before the current one runs at up to 5 and
  // fails: "amd" after "nVIDIA" starts at 1, matches none of order[1..4], and ends at 5. Every
  // later entry then fails too.
  const char* order[] = {"amd", "nVIDIA", "Intel", "Others", "NET"};
  size_t at = 0;
  for (const NameTableEntry& e : entries) {
    while (at < 5 && e.section != order[at]) ++at;
    EXPECT_LT(at, 5u) << e.section << " out of order";
  }
}

// The same vendor ID gives different kinds by name words: 10DE is display for GeForce and A100
// names, none for USB, SMBus or a switch that merely mentions GTX, and network for Ethernet. A
// vendor outside the graphics vendors gives none even for "Graphics".
TEST(NameTableGenerator, ClassifiesByVendorAndNameWords) {
  struct Case {
    const char* vendor;
    const char* name;
    DeviceKind kind;
  } cases[] = {
      {"10de", "TU104 [GeForce RTX 2080]", DeviceKind::kDisplay},
      {"10de", "GA100 [A100 PCIe 40GB]", DeviceKind::kDisplay},
      {"10de", "TU102 USB 3.1 Host Controller", DeviceKind::kNone},
      {"10de", "MCP79 SMBus", DeviceKind::kNone},
      {"10de", "NF200 PCIe 2.0 switch for GTX 295", DeviceKind::kNone},
      {"10de", "MCP55 Ethernet", DeviceKind::kNetwork},
      {"1002", "Rembrandt [Radeon 680M]", DeviceKind::kDisplay},
      {"1002", "RS690 PCI to PCI Bridge (PCI Express Graphics Port 0)", DeviceKind::kNone},
      {"8086", "Wildcat Point-LP PCI Express Root Port #1", DeviceKind::kNone},
      {"8086", "Alder Lake-P GT2 [Iris Xe Graphics]", DeviceKind::kDisplay},
      {"8086", "Xeon E3-1200 v2/3rd Gen Core processor Graphics Controller", DeviceKind::kDisplay},
      {"8086", "Cannon Lake PCH CNVi WiFi", DeviceKind::kNetwork},
      {"1234", "QEMU Virtual Video Controller", DeviceKind::kDisplay},
      {"3d3d", "GLINT R3", DeviceKind::kDisplay},
      {"14f1", "CX23885 PCI Video and Audio Decoder", DeviceKind::kNone},
      {"14f1", "Some Graphics Chip", DeviceKind::kNone},  // not a graphics vendor
      {"15b3", "MT27800 Family [ConnectX-5]", DeviceKind::kNetwork},
      {"168c", "QCA9377 802.11ac Wireless Network Adapter", DeviceKind::kNetwork},
      {"10ec", "RTL8111xP UART #1", DeviceKind::kNone},
      {"1969", "Killer E2400 Gigabit Ethernet Controller", DeviceKind::kNetwork},
  };
  // Both sides are cast to int so a failure prints readable numbers rather than the enum's raw
  // bytes.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(ClassifyDevice(c.vendor, c.name)), static_cast<int>(c.kind)) << c.vendor << " " << c.name;
}

// A bracketed short name wins, taken up to its '/' ("[EXS/Old Name]" gives "EXS"). Otherwise
// trailing company words are cut, as the Realtek, Acme and Hewlett-Packard cases show.
TEST(NameTableGenerator, ShortVendorNames) {
  EXPECT_EQ(ShortVendorName("10de", "NVIDIA Corporation"), "NVIDIA");
  EXPECT_EQ(ShortVendorName("10ec", "Realtek Semiconductor Co., Ltd."), "Realtek");
  EXPECT_EQ(ShortVendorName("abcd", "Example Systems [EXS/Old Name]"), "EXS");
  EXPECT_EQ(ShortVendorName("abcd", "Acme Networks Technology Co., Ltd."), "Acme Networks");
  EXPECT_EQ(ShortVendorName("abcd", "Hewlett-Packard Company"), "Hewlett-Packard");
}

// Checks the table file's layout and that each key, rebuilt with LookupKeyWithDigest and the same
// digest, finds its name again through an INI lookup.
TEST(NameTableGenerator, TableFileFormat) {
  std::vector<NameTableEntry> entries = CollectNameTableEntries(kPciIds, kOverrides);
  const Text digest = Md5HexBuiltin(kTableKeyText);
  Text display = FormatNameTable(entries, true, digest);
  Text network = FormatNameTable(entries, false, digest);
  // Sections in order, every line ending in CR LF, no blank lines.
  EXPECT_EQ(display.compare(0, 7, "[amd]\r\n"), 0);
  size_t amd = display.find("[amd]\r\n"), nv = display.find("[nVIDIA]\r\n"),
         intel = display.find("[Intel]\r\n"), others = display.find("[Others]\r\n");
  // find gives npos, the largest size_t, for a missing header. A missing amd, nVIDIA or Intel
  // header therefore breaks a '<' in the chain, and only others needs its own npos test.
  EXPECT_TRUE(amd < nv && nv < intel && intel < others && others != Text::npos);
  EXPECT_EQ(network.compare(0, 7, "[NET]\r\n"), 0);
  for (const Text& table : {display, network}) {
    // substr(size - 2) needs at least two characters; the headers alone guarantee that, as the
    // last check of this test shows.
    EXPECT_EQ(table.substr(table.size() - 2), "\r\n");
    // A doubled CR LF would mean a blank line somewhere in the file.
    EXPECT_EQ(table.find("\r\n\r\n"), Text::npos);
    TextList lines = SplitText(table, "\r\n");
    for (const Text& line : lines) {
      if (line[0] == '[') continue;
      size_t equals = line.find('=');
      ASSERT_NE(equals, Text::npos) << line;
      // The key is the text before '='. equals - 9 must be even, so a 41-character key passes and
      // a 40-character one fails. The keys must also use only digits and upper-case A to F.
      EXPECT_EQ((equals - 9) % 2, 0u) << line;
      for (size_t i = 0; i < equals; ++i)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i])) || (line[i] >= 'A' && line[i] <= 'F')) << line;
    }
  }
  // The file writes "[amd]" and "[NET]", but the test looks them up as "AMD" and "Net", so
  // IniValueInText must match section names regardless of case.
  EXPECT_EQ(IniValueInText(display, "nVIDIA", LookupKeyWithDigest("PCI\\VEN_10DE&DEV_2544", digest)),
            "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(IniValueInText(display, "AMD",
                           LookupKeyWithDigest("PCI\\VEN_1002&DEV_73BF&SUBSYS_0E3A1002", digest)),
            "AMD Radeon RX 6900 XT");
  EXPECT_EQ(IniValueInText(network, "Net", LookupKeyWithDigest("PCI\\VEN_10EC&DEV_8168", digest)),
            "Realtek PCIe GbE Family Controller");
  // 15BC is a network device, so it has no key in the display table, and the lookup's not-found
  // result is "".
  EXPECT_EQ(IniValueInText(display, "Intel", LookupKeyWithDigest("PCI\\VEN_8086&DEV_15BC", digest)), "");
  // With no entries, the four display headers are still written, each on its own CR LF line.
  EXPECT_EQ(FormatNameTable({}, true, digest), "[amd]\r\n[nVIDIA]\r\n[Intel]\r\n[Others]\r\n");
}

// Real lines of each list and what the table makes of them: a product name,
// or no entry when the list names only a chip or a platform.
TEST(NameTableGenerator, NamesOnlyProducts) {
  // One MarketingName call: the device kind, vendor ID, the short name to put in front, the list's
  // name, whether it is a subsystem line, and the expected result.
  struct Case {
    DeviceKind kind;
    const char* vendor;
    const char* shortVendor;
    const char* line;  // the name as the list writes it
    bool subsystem;
    const char* name;  // "" for no entry
  } cases[] = {
      // pci.ids, display devices.
      {DeviceKind::kDisplay, "8086", "Intel", "Alder Lake-P GT2 [Iris Xe Graphics]", false, "Intel Iris Xe Graphics"},
      {DeviceKind::kDisplay, "8086", "Intel", "Meteor Lake-P [Intel Arc Graphics]", false, "Intel Arc Graphics"},
      {DeviceKind::kDisplay, "8086", "Intel", "Raptor Lake-S UHD Graphics", false, "Intel UHD Graphics"},
      {DeviceKind::kDisplay, "8086", "Intel", "Crystal Well Integrated Iris Pro Graphics 5200", false,
       "Intel Iris Pro Graphics 5200"},
      {DeviceKind::kDisplay, "8086", "Intel", "HD Graphics 530", false, "Intel HD Graphics 530"},
      {DeviceKind::kDisplay, "8086", "Intel", "AlderLake-S GT1", false, ""},
      {DeviceKind::kDisplay, "8086", "Intel", "3rd Gen Core processor Graphics Controller", false, ""},
      {DeviceKind::kDisplay, "8086", "Intel", "Haswell-ULT Integrated Graphics Controller", false, ""},
      {DeviceKind::kDisplay, "8086", "Intel",
       "Xeon E3-1200 v3/4th Gen Core Processor Integrated Graphics Controller", false, ""},
      {DeviceKind::kDisplay, "8086", "Intel", "82845G/GL[Brookdale-G]/GE Chipset Integrated Graphics Device", false,
       "Intel 82845G/GL/GE Chipset Integrated Graphics Device"},
      {DeviceKind::kDisplay, "10de", "NVIDIA", "AD107 [GeForce RTX 4060]", false, "NVIDIA GeForce RTX 4060"},
      {DeviceKind::kDisplay, "10de", "NVIDIA", "GA100 [A100 PCIe 40GB]", false, "NVIDIA A100 PCIe 40GB"},
      {DeviceKind::kDisplay, "10de", "NVIDIA", "GP107M", false, ""},
      {DeviceKind::kDisplay, "1002", "AMD", "Rembrandt [Radeon 680M]", false, "AMD Radeon 680M"},
      {DeviceKind::kDisplay, "1002", "AMD", "Phoenix1", false, ""},
      {DeviceKind::kDisplay, "102b", "Matrox", "MGA G200eW WPCM450", false, "Matrox MGA G200eW WPCM450"},
      // pci.ids, network devices and Intel's CNVi modules (subsystems).
      {DeviceKind::kNetwork, "8086", "Intel", "Alder Lake-P PCH CNVi WiFi", false, ""},
      {DeviceKind::kNetwork, "8086", "Intel", "Comet Lake PCH-LP CNVi WiFi", false, ""},
      {DeviceKind::kNetwork, "8086", "Intel", "Cannon Point-LP CNVi [Wireless-AC]", false, ""},
      {DeviceKind::kNetwork, "8086", "Intel", "Ethernet Connection (7) I219-V", false,
       "Intel Ethernet Connection (7) I219-V"},
      {DeviceKind::kNetwork, "8086", "Intel", "Dual Band Wi-Fi 6(802.11ax) AX201 160MHz 2x2 [Harrison Peak]", true,
       "Intel Wi-Fi 6 AX201 160MHz"},
      {DeviceKind::kNetwork, "8086", "Intel",
       "Dual Band Wi-Fi 5(802.11ac) Wireless-AC 9560 160MHz 2x2 [Jefferson Peak]", true,
       "Intel Wireless-AC 9560 160MHz"},
      {DeviceKind::kNetwork, "8086", "Intel", "Dual Band Wi-Fi E(802.11ax) AX203 80MHz 2x2 [Johnson Peak]", true,
       "Intel Wi-Fi 6 AX203 80MHz"},
      {DeviceKind::kNetwork, "8086", "Killer", "Dual Band Wi-Fi 6(802.11ax) Killer AX1650i 160MHz 2x2 [Cyclone Peak]",
       true, "Killer Wi-Fi 6 AX1650i 160MHz"},
      {DeviceKind::kNetwork, "8086", "Killer", "Killer(R) Wireless-AC 1550i Wireless Network Adapter (9560NGW)", true,
       "Killer Wireless-AC 1550i Wireless Network Adapter (9560NGW)"},
      {DeviceKind::kNetwork, "8086", "Intel", "WiFi 6E AX211 160MHz", true, "Intel Wi-Fi 6E AX211 160MHz"},
      {DeviceKind::kNetwork, "8086", "Intel", "Dual Band Wireless-AC 7260 [Wilkins Peak 2]", true,
       "Intel Dual Band Wireless-AC 7260"},
      {DeviceKind::kNetwork, "14c3", "MediaTek", "MT7922 802.11ax PCI Express Wireless Network Adapter", false,
       "MediaTek MT7922 802.11ax PCI Express Wireless Network Adapter"},
      {DeviceKind::kNetwork, "8086", "Intel", "Meteor Lake-P Gaussian & Neural-Network Accelerator", false, ""},
      {DeviceKind::kNetwork, "1374", "Silicom", "Silicom Dual port Fiber Giga Ethernet 546 Bypass Server Adapter", false,
       "Silicom Dual port Fiber Giga Ethernet 546 Bypass Server Adapter"},
  };
  // Traced examples from the cases above: "Raptor Lake-S UHD Graphics" has no brackets, yet the
  // code name is cut and "UHD Graphics" stays. The AX201 subsystem line loses "Dual Band",
  // "(802.11ax)", "2x2" and "[Harrison Peak]". "Wi-Fi E" becomes "Wi-Fi 6" and "WiFi 6E" becomes
  // "Wi-Fi 6E". "Dual Band Wireless-AC 7260", which has no Wi-Fi generation, keeps "Dual Band".
  for (const Case& c : cases)
    EXPECT_EQ(MarketingName(c.kind, c.vendor, c.shortVendor, c.line, c.subsystem), c.name) << c.line;

  // amdgpu.ids and NVIDIA's list give the whole name; the rule still holds.
  struct Whole {
    // Names exactly as amdgpu.ids and NVIDIA's list write them, vendor word included, with whether
    // they should count as a product.
    const char* vendor;
    const char* name;
    bool product;
  } whole[] = {
      {"1002", "AMD Radeon RX 6800 XT", true},     {"1002", "AMD Radeon 780M", true},
      {"1002", "AMD Instinct MI300X", true},       {"1002", "ATI FirePro V (FireGL V) Graphics Adapter", true},
      {"1002", "AMD Custom GPU 0405", false},      {"1002", "AMD TDC-235", false},
      {"10de", "NVIDIA GeForce RTX 4060 Laptop GPU", true}, {"10de", "NVIDIA H100 PCIe", true},
  };
  // Every case here is judged as a display device.
  for (const Whole& w : whole) EXPECT_EQ(NamesProduct(DeviceKind::kDisplay, w.vendor, w.name), w.product) << w.name;
}

namespace {

// Excerpts of the vendors' lists as Debian ships them.
const char kNvidiaGpus[] =
    "{\"chips\":[{\"devid\":\"0x1C8D\",\"name\":\"NVIDIA GeForce GTX 1050\",\"features\":[\"kernelopen\"]},"
    "{\"devid\":\"0x1C8D\",\"subdevid\":\"0x07BE\",\"subvendorid\":\"0x1028\",\"name\":\"NVIDIA GeForce GTX 1050\","
    "\"features\":[]},"
    "{\"devid\":\"0x1F99\",\"name\":\"NVIDIA GeForce GTX 1650\",\"features\":[\"a\",\"b\"]},"
    "{\"devid\":\"0x1F99\",\"subdevid\":\"0x1479\",\"subvendorid\":\"0x1025\","
    "\"name\":\"NVIDIA GeForce GTX 1650 with Max-Q Design\",\"features\":[]},"
    "{\"devid\":\"0x28A0\",\"name\":\"NVIDIA GeForce RTX 4060 Laptop GPU\",\"features\":[]},"
    "{\"devid\":\"0x0040\",\"name\":\"GeForce 6800 Ultra\",\"legacybranch\":\"304.xx\",\"features\":[]}]}\n";

// amdgpu.ids fixture. Its header comments, blank line and "1.0.0" version line must not become
// rows. 73BF C1 appears twice, to test that the first row of a key wins. 164E has two revisions
// with one name, while 73BF's revisions have different names; this drives the REV_ANY entries.
const char kAmdgpuIds[] =
    "# List of AMDGPU IDs\n"
    "#\n"
    "# Syntax:\n"
    "# device_id,\trevision_id,\tproduct_name        <-- single tab after comma\n"
    "\n"
    "1.0.0\n"
    "15BF,\tC4,\tAMD Radeon 780M\n"
    "163F,\tAE,\tAMD Custom GPU 0405\n"
    "73BF,\tC1,\tAMD Radeon RX 6800 XT\n"
    "73BF,\tC1,\tAMD Radeon RX 6800 XT (second row)\n"
    "73BF,\tC3,\tAMD Radeon RX 6800\n"
    "164E,\tC1,\tAMD Radeon 610M\n"
    "164E,\tC2,\tAMD Radeon 610M\n";

// 8086:0094 is named under three CNVi chipsets: "AX211" under 51F0 and 7E40, "AX201" under 7AF0.
// The most frequent name, AX211, should win everywhere. 2723 is a discrete card with its own
// subsystem, and 272B's device line carries a "Wi-Fi 7" generation that its module line lacks.
const char kPciIdsCnvi[] =
    "10de  NVIDIA Corporation\n"
    "\t1c8d  GP107M [GeForce GTX 1050 Mobile]\n"
    "\t\t1028 07be  GeForce GTX 1050 Ti Mobile\n"
    "\t1f99  TU117M\n"
    "8086  Intel Corporation\n"
    "\t02f0  Comet Lake PCH-LP CNVi WiFi\n"
    "\t\t8086 0034  Dual Band Wi-Fi 5(802.11ac) Wireless-AC 9560 160MHz 2x2 [Jefferson Peak]\n"
    "\t\t8086 0074  Dual Band Wi-Fi 6(802.11ax) AX201 160MHz 2x2 [Harrison Peak]\n"
    "\t51f0  Alder Lake-P PCH CNVi WiFi\n"
    "\t\t8086 0074  Dual Band Wi-Fi 6(802.11ax) AX201 160MHz 2x2 [Harrison Peak]\n"
    "\t\t8086 0094  Dual Band Wi-Fi 6E(802.11ax) AX211 160MHz 2x2 [Garfield Peak]\n"
    "\t7e40  Meteor Lake PCH CNVi WiFi\n"
    "\t\t8086 0094  Wi-Fi 6E AX211 160MHz\n"
    "\t7af0  Alder Lake-S PCH CNVi WiFi\n"
    "\t\t8086 0094  Wi-Fi 6 AX201 160MHz\n"
    "\t2723  Wi-Fi 6 AX200\n"
    "\t\t8086 0084  Wi-Fi 6 AX200NGW\n"
    "\t272b  Wi-Fi 7(802.11be) AX1775*/AX1790*/BE20*/BE401/BE1750* 2x2\n"
    "\t\t8086 00f4  BE200 320MHz [Gale Peak]\n";

// Linear search for an exact section and hardware ID. "(none)" marks absence, so a missing entry
// is told apart from an entry with an empty name.
Text Find(const std::vector<NameTableEntry>& entries, const Text& section, const Text& id) {
  for (const NameTableEntry& e : entries)
    if (e.section == section && e.hardwareId == id) return e.name;
  return "(none)";
}

}  // namespace

// The NVIDIA fixture has six chips, including the legacy 0040 row. "0x" is dropped from IDs, a row
// without subdevid gets empty subsystem fields, and both empty and cut-off JSON give no rows
// rather than a partial list.
TEST(NameTableGenerator, ReadsTheVendorsLists) {
  std::vector<NvidiaGpuRow> nvidia = ParseNvidiaGpus(kNvidiaGpus);
  ASSERT_EQ(nvidia.size(), 6u);
  EXPECT_EQ(nvidia[3].deviceId, "1F99");
  EXPECT_EQ(nvidia[3].subsystemVendor, "1025");
  EXPECT_EQ(nvidia[3].subsystemDevice, "1479");
  EXPECT_EQ(nvidia[3].name, "NVIDIA GeForce GTX 1650 with Max-Q Design");
  EXPECT_EQ(nvidia[5].deviceId, "0040");
  EXPECT_EQ(nvidia[5].subsystemDevice, "");
  EXPECT_TRUE(ParseNvidiaGpus("").empty());
  EXPECT_TRUE(ParseNvidiaGpus("{\"chips\":[{\"devid\":\"0x1C8D\",\"name\":\"cut off").empty());

  // The two 73BF C1 rows are both kept, so the parser does not drop duplicate keys; first-row-wins
  // is the collector's job.
  std::vector<AmdGpuRow> amd = ParseAmdgpuIds(kAmdgpuIds);
  ASSERT_EQ(amd.size(), 7u);  // comments and the version line are no rows
  EXPECT_EQ(amd[0].deviceId, "15BF");
  EXPECT_EQ(amd[0].revision, "C4");
  EXPECT_EQ(amd[0].name, "AMD Radeon 780M");
}

// Uses all vendor lists with overrides left empty, which the collector treats as no overrides.
TEST(NameTableGenerator, TakesEachVendorsOwnNames) {
  NameSources sources;
  sources.pciIds = kPciIdsCnvi;
  sources.nvidiaGpus = kNvidiaGpus;
  sources.amdgpuIds = kAmdgpuIds;
  std::vector<NameTableEntry> entries = CollectNameTableEntries(sources);
  // NVIDIA's names replace pci.ids' and its subsystem names; a subsystem
  // whose name is the device's has no entry of its own.
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_1C8D"), "NVIDIA GeForce GTX 1050");
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_1C8D&SUBSYS_07BE1028"), "(none)");
  // pci.ids gives 1F99 only the code name "TU117M", so both the device and its Max-Q subsystem
  // take NVIDIA's names.
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_1F99"), "NVIDIA GeForce GTX 1650");
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_1F99&SUBSYS_14791025"),
            "NVIDIA GeForce GTX 1650 with Max-Q Design");
  // Devices pci.ids does not know yet, and NVIDIA's older rows without
  // the company's name.
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_28A0"), "NVIDIA GeForce RTX 4060 Laptop GPU");
  // The legacy row reads "GeForce 6800 Ultra"; "NVIDIA " is put in front.
  EXPECT_EQ(Find(entries, "nVIDIA", "PCI\\VEN_10DE&DEV_0040"), "NVIDIA GeForce 6800 Ultra");
  // AMD by device and revision; the first row of a key wins; no code names.
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_15BF&REV_C4"), "AMD Radeon 780M");
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_73BF&REV_C1"), "AMD Radeon RX 6800 XT");
  // "AMD Custom GPU 0405" fails NamesProduct, so that revision has no entry.
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_163F&REV_AE"), "(none)");
  // A device under any revision where all its listed revisions share a
  // name; not where they differ, nor for a code name.
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_164E&REV_ANY"), "AMD Radeon 610M");
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_15BF&REV_ANY"), "AMD Radeon 780M");
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_73BF&REV_ANY"), "(none)");
  EXPECT_EQ(Find(entries, "amd", "PCI\\VEN_1002&DEV_163F&REV_ANY"), "(none)");
  // CNVi: the chipset's own name is a code name, so no entry; the modules
  // are named by subsystem on every chipset, by the name pci.ids gives them
  // most often (7AF0's own line names 8086:0094 "AX201", two others "AX211").
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_51F0"), "(none)");
  // 02F0 lists 0074 itself, and the name is cleaned as in MarketingName's subsystem cases.
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_02F0&SUBSYS_00748086"), "Intel Wi-Fi 6 AX201 160MHz");
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_51F0&SUBSYS_00348086"), "Intel Wireless-AC 9560 160MHz");
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_02F0&SUBSYS_00948086"), "Intel Wi-Fi 6E AX211 160MHz");
  // 7AF0's own line says "Wi-Fi 6 AX201 160MHz" for 0094, but two chipsets name it AX211 against
  // one, so AX211 is used here as on 02F0, which does not list 0094 at all.
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_7AF0&SUBSYS_00948086"), "Intel Wi-Fi 6E AX211 160MHz");
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_7AF0&SUBSYS_00748086"), "Intel Wi-Fi 6 AX201 160MHz");
  // A discrete card is no CNVi module: it takes no module names.
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_2723&SUBSYS_00748086"), "(none)");
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_2723&SUBSYS_00848086"), "Intel Wi-Fi 6 AX200NGW");
  // A module named by its model alone takes the card's Wi-Fi generation.
  EXPECT_EQ(Find(entries, "NET", "PCI\\VEN_8086&DEV_272B&SUBSYS_00F48086"), "Intel Wi-Fi 7 BE200 320MHz");
}
