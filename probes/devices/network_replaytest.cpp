// The network adapter probe on recorded tool output.
#include <gtest/gtest.h>

#include "probes/devices/testdata/device_fixtures.h"
#include "probes/devices/name_tables.h"
#include "probes/devices/network.h"
#include "probes/devices/testdata/replay_fixture.h"
#include "base/ini_text.h"
#include "replay/machine.h"

namespace {

std::vector<AdapterInfo> Probe(MachineInUse& use, const Text& pci) {
  use.machine.toolOutputs["pci-02"] = pci;
  std::vector<AdapterInfo> adapters;
  int count = ProbeNetworkAdapters(use.facts, adapters);
  EXPECT_EQ(count, static_cast<int>(adapters.size()));
  return adapters;
}

const char kRealtek[] = "PCI\\VEN_10EC&DEV_8168&SUBSYS_86771043&REV_15";

}  // namespace

TEST(ProbeNetworkAdapters, TableNameThenDriverThenVendorAndDevice) {
  MachineInUse use;
  Text pci = PciOutput({
      // In the generated table: its name, whatever the driver says.
      PciDeviceRow({{"HWID", kRealtek}, {"Vendor ID", "10EC"}, {"Vendor", "Realtek Semiconductor Co., Ltd."},
                    {"Device", "RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller"},
                    {"Driver", "Realtek Gaming GbE Family Controller"}}),
      // Not in the table: the driver's name.
      PciDeviceRow({{"HWID", "PCI\\VEN_10EC&DEV_FFF0&SUBSYS_00000000&REV_01"}, {"Vendor ID", "10EC"},
                    {"Driver", "Realtek PCIe GbE Family Controller"}}),
      // No driver: vendor (" Corporation" kept), one blank, the whole device text.
      PciDeviceRow({{"HWID", "PCI\\VEN_8086&DEV_FFF1&SUBSYS_00000000&REV_01"}, {"Vendor ID", "8086"},
                    {"Vendor", "Intel Corporation"}, {"Device", "Ethernet Controller [Test Peak]"},
                    {"Driver", "~"}}),
      // A vendor without a device line: two blanks before "Network controller".
      PciDeviceRow({{"HWID", "PCI\\VEN_ABCD&DEV_0001&SUBSYS_00000000&REV_01"}, {"Vendor", "Example Ltd."},
                    {"Driver", ""}}),
      // Neither vendor nor device.
      PciDeviceRow({{"HWID", "PCI\\VEN_ABCD&DEV_0002&SUBSYS_00000000&REV_01"}}),
  });
  std::vector<AdapterInfo> adapters = Probe(use, pci);
  ASSERT_EQ(adapters.size(), 5u);
  EXPECT_EQ(adapters[0].name, "Realtek PCIe GbE Family Controller");
  EXPECT_EQ(adapters[0].driver, "Realtek Gaming GbE Family Controller");
  EXPECT_EQ(adapters[0].hwid, kRealtek);
  EXPECT_EQ(adapters[1].name, "Realtek PCIe GbE Family Controller");
  EXPECT_EQ(adapters[2].name, "Intel Corporation Ethernet Controller [Test Peak]");
  EXPECT_EQ(adapters[2].driver, "Unknown");
  EXPECT_EQ(adapters[3].name, "Example Ltd.  Network controller");
  EXPECT_EQ(adapters[4].name, "Unknown  Network controller");
  for (const AdapterInfo& adapter : adapters) {
    EXPECT_EQ(adapter.driverVersion, "");
    EXPECT_EQ(adapter.totalMemory, "");
    EXPECT_EQ(adapter.integrated, 0);
  }
}

TEST(ProbeNetworkAdapters, EmptyOutputListsNothingAndWritesNoTable) {
  MachineInUse use;
  EXPECT_EQ(Probe(use, "").size(), 0u);
  EXPECT_TRUE(use.facts.NameTablesWritten().empty());
  EXPECT_EQ(Probe(use, PciOutput({})).size(), 0u);
  EXPECT_EQ(use.facts.NameTablesWritten(), std::vector<NameTable>{NameTable::kNetwork});
}

TEST(ReadNetworkAdapterPiece, EachPieceIsNamedOnItsOwn) {
  MachineInUse use;
  const Text intel = "PCI\\VEN_8086&DEV_15BC&SUBSYS_09991028&REV_10";
  use.facts.UseNameTableBytes(NameTable::kNetwork, "[NET]\r\n" + MakeLookupKey("PCI\\VEN_8086&DEV_15BC&SUBSYS_09991028") +
                            "=Intel Ethernet Connection (7) I219-V\r\n");
  AdapterInfo first, second;
  ASSERT_TRUE(ReadNetworkAdapterPiece(use.facts, CleanRow({{"HWID", intel}, {"Vendor ID", "8086"}, {"Driver", "Intel NIC"}}), first));
  ASSERT_TRUE(ReadNetworkAdapterPiece(use.facts, CleanRow({{"HWID", kRealtek}, {"Vendor ID", "10EC"}, {"Driver", "RTL NIC"}}), second));
  EXPECT_EQ(first.name, "Intel Ethernet Connection (7) I219-V");
  EXPECT_EQ(first.driver, "Intel NIC");
  EXPECT_EQ(second.name, "RTL NIC");
  EXPECT_FALSE(ReadNetworkAdapterPiece(use.facts, CleanRow({{"HWID", " ~ "}}), first));
}
