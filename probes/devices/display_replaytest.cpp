// The display adapter probe on recorded tool output.
#include <gtest/gtest.h>

#include "probes/devices/testdata/device_fixtures.h"
#include "probes/devices/display.h"
#include "probes/devices/name_tables.h"
#include "probes/devices/testdata/replay_fixture.h"
#include "base/ini_text.h"
#include "replay/machine.h"

namespace {

std::vector<AdapterInfo> Probe(MachineInUse& use, const Text& pci, const Text& gpu) {
  use.machine.toolOutputs["pci-03"] = pci;
  use.machine.toolOutputs["gpu"] = gpu;
  std::vector<AdapterInfo> adapters;
  int count = ProbeDisplayAdapters(use.facts, adapters);
  EXPECT_EQ(count, static_cast<int>(adapters.size()));
  return adapters;
}

const char kNvidia[] = "PCI\\VEN_10DE&DEV_2544&SUBSYS_397D1462&REV_A1";
const char kIntel[] = "PCI\\VEN_8086&DEV_F0F0&SUBSYS_0B0E1028&REV_0C";  // not in the table

}  // namespace

TEST(ProbeDisplayAdapters, TableNameThenDriverThenVendorAndModelThenDescription) {
  MachineInUse use;
  Text pci = PciOutput({
      // In the generated table: the table's name wins over the driver's.
      PciDeviceRow({{"HWID", kNvidia}, {"Vendor ID", "10DE"}, {"Vendor", "NVIDIA Corporation"},
                    {"Device", "GA106 [GeForce RTX 3060]"}, {"Description", "NVIDIA GeForce RTX 3060"},
                    {"Driver", "NVIDIA GeForce RTX 3060 (MSI)"}, {"Driver Version", "31.0.15.3699"}}),
      // Not in the table (AMD's list has no revision C5 of 1638, and AMD
      // devices are not looked up by shortened IDs): the driver's name.
      PciDeviceRow({{"HWID", "PCI\\VEN_1002&DEV_1638&SUBSYS_88ED103C&REV_C5"}, {"Vendor ID", "1002"},
                    {"Vendor", "Advanced Micro Devices, Inc. [AMD/ATI]"},
                    {"Device", "Cezanne [Radeon Vega Series / Radeon Vega Mobile Series]"},
                    {"Description", "AMD Radeon(TM) Graphics"}, {"Driver", "AMD Radeon(TM) Graphics"},
                    {"Driver Version", "31.0.21001.45002"}}),
      // Placeholder driver: vendor (without " Corporation") and the bracketed model.
      PciDeviceRow({{"HWID", kIntel}, {"Vendor ID", "8086"}, {"Vendor", "Intel Corporation"},
                    {"Device", "Alder Lake-P GT2 [Iris Xe Graphics]"}, {"Description", "视频控制器"},
                    {"Driver", "Microsoft Basic Display Adapter"}, {"Driver Version", "~"}}),
      // No vendor, no device: the description.
      PciDeviceRow({{"HWID", "PCI\\VEN_ABCD&DEV_0001&SUBSYS_00000000&REV_00"}, {"Vendor ID", "ABCD"},
                    {"Description", "Some Display Adapter"}, {"Driver", "~"}}),
      // A vendor but no device line: vendor, one blank, "Unknown".
      PciDeviceRow({{"HWID", "PCI\\VEN_ABCD&DEV_0002&SUBSYS_00000000&REV_00"}, {"Vendor ID", "ABCD"},
                    {"Vendor", "Example Graphics Ltd."}, {"Driver", "标准 VGA 图形适配器"}}),
      // A device text without brackets is the model as a whole.
      PciDeviceRow({{"HWID", "PCI\\VEN_ABCD&DEV_0003&SUBSYS_00000000&REV_00"}, {"Vendor ID", "ABCD"},
                    {"Vendor", "Example"}, {"Device", "EX-1 Accelerator"}, {"Driver", ""}}),
      // pci.ids names the device by its platform only: no table entry, the
      // driver's name.
      PciDeviceRow({{"HWID", "PCI\\VEN_8086&DEV_0A06&SUBSYS_2214103C&REV_09"}, {"Vendor ID", "8086"},
                    {"Vendor", "Intel Corporation"}, {"Device", "Haswell-ULT Integrated Graphics Controller"},
                    {"Description", "Intel(R) HD Graphics"}, {"Driver", "Intel(R) HD Graphics"}}),
      // The AMD device by device and revision, whatever the driver says.
      PciDeviceRow({{"HWID", "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C4"}, {"Vendor ID", "1002"},
                    {"Vendor", "Advanced Micro Devices, Inc. [AMD/ATI]"}, {"Device", "Phoenix1"},
                    {"Description", "视频控制器"}, {"Driver", "Microsoft Basic Display Adapter"}}),
  });
  std::vector<AdapterInfo> adapters = Probe(use, pci, "");
  ASSERT_EQ(adapters.size(), 8u);
  EXPECT_EQ(adapters[0].name, "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(adapters[0].driver, "NVIDIA GeForce RTX 3060 (MSI)");
  EXPECT_EQ(adapters[0].driverVersion, "31.0.15.3699");
  EXPECT_EQ(adapters[0].hwid, kNvidia);
  EXPECT_EQ(adapters[1].name, "AMD Radeon(TM) Graphics");
  EXPECT_EQ(adapters[2].name, "Intel Iris Xe Graphics");
  EXPECT_EQ(adapters[2].driverVersion, "Unknown");
  EXPECT_EQ(adapters[2].driver, "视频控制器");  // a placeholder driver gives the description
  EXPECT_EQ(adapters[3].name, "Some Display Adapter");
  EXPECT_EQ(adapters[3].driver, "Some Display Adapter");
  EXPECT_EQ(adapters[4].name, "Example Graphics Ltd. Unknown");
  EXPECT_EQ(adapters[4].driver, "Unknown");
  EXPECT_EQ(adapters[5].name, "Example EX-1 Accelerator");
  EXPECT_EQ(adapters[5].driver, "Unknown");
  EXPECT_EQ(adapters[6].name, "Intel(R) HD Graphics");
  EXPECT_EQ(adapters[7].name, "AMD Radeon 780M");
  for (const AdapterInfo& adapter : adapters) {
    EXPECT_EQ(adapter.totalMemory, "");
    EXPECT_EQ(adapter.integrated, 0);
  }
}

TEST(ProbeDisplayAdapters, MemoryAndIntegratedFlagComeFromTheGpuEntryOfTheSameId) {
  MachineInUse use;
  Text nvidiaRow = PciDeviceRow({{"HWID", kNvidia}, {"Vendor ID", "10DE"}, {"Driver", "NVIDIA GeForce RTX 3060"}});
  Text pci = PciOutput({nvidiaRow, nvidiaRow,
                        PciDeviceRow({{"HWID", kIntel}, {"Vendor ID", "8086"}, {"Driver", "Intel(R) Iris(R) Xe Graphics"}}),
                        PciDeviceRow({{"HWID", "PCI\\VEN_8086&DEV_0001"}, {"Driver", "Other"}})});
  Text gpu = GpuOutput({GpuRow("Intel(R) Iris(R) Xe Graphics", kIntel, "TRUE", "2147483648"),
                        GpuRow("NVIDIA GeForce RTX 3060", kNvidia, "false", "12884901888"),
                        GpuRow("NVIDIA GeForce RTX 3060", kNvidia, "true", "1")});
  std::vector<AdapterInfo> adapters = Probe(use, pci, gpu);
  ASSERT_EQ(adapters.size(), 4u);
  for (int i : {0, 1}) {
    EXPECT_EQ(adapters[i].totalMemory, "12884901888");
    EXPECT_EQ(adapters[i].integrated, 0);
  }
  EXPECT_EQ(adapters[2].totalMemory, "2147483648");
  EXPECT_EQ(adapters[2].integrated, 1);
  EXPECT_EQ(adapters[3].totalMemory, "");
  EXPECT_EQ(adapters[3].integrated, 0);
}

TEST(ProbeDisplayAdapters, EmptyOutputListsNothingAndWritesNoTable) {
  MachineInUse use;
  std::vector<AdapterInfo> adapters;
  EXPECT_EQ(Probe(use, "", "").size(), 0u);
  EXPECT_TRUE(use.facts.NameTablesWritten().empty());
  // Output without any device: one piece without a hardware ID. It lists
  // nothing, but the table is written.
  EXPECT_EQ(Probe(use, PciOutput({}), "").size(), 0u);
  EXPECT_EQ(use.facts.NameTablesWritten(), std::vector<NameTable>{NameTable::kDisplay});
}

TEST(ProbeDisplayAdapters, AppendsToTheCallersList) {
  MachineInUse use;
  use.machine.toolOutputs["pci-03"] = PciOutput({PciDeviceRow({{"HWID", kIntel}, {"Driver", "A"}})});
  std::vector<AdapterInfo> adapters(2);
  EXPECT_EQ(ProbeDisplayAdapters(use.facts, adapters), 3);
  EXPECT_EQ(adapters[2].name, "A");
}

TEST(ReadDisplayAdapterPiece, RemovesTheOneMarkerAndPicksTheSectionByVendorId) {
  MachineInUse use;
  const Text amd = "PCI\\VEN_1002&DEV_150E&SUBSYS_00000000&REV_C1";
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[amd]\r\n" + MakeLookupKey(amd) + "=AMD Radeon 840M Graphics[1]\r\n" +
                            "[nVIDIA]\r\n" + MakeLookupKey("PCI\\VEN_10DE&DEV_1234") + "=NVIDIA [1]T[1]\r\n");
  AdapterInfo adapter;
  ASSERT_TRUE(ReadDisplayAdapterPiece(use.facts, CleanRow({{"HWID", amd}, {"Vendor ID", "1002"}}), "", adapter));
  EXPECT_EQ(adapter.name, "AMD Radeon 840M Graphics");
  ASSERT_TRUE(ReadDisplayAdapterPiece(use.facts, CleanRow({{"HWID", "PCI\\VEN_10DE&DEV_1234&SUBSYS_1&REV_A1"}, {"Vendor ID", "10de"}}), "", adapter));
  EXPECT_EQ(adapter.name, "NVIDIA T");
  // " 1 0 D E" with blanks is still NVIDIA's vendor ID.
  ASSERT_TRUE(ReadDisplayAdapterPiece(use.facts, CleanRow({{"HWID", "PCI\\VEN_10DE&DEV_1234&SUBSYS_1&REV_A1"}, {"Vendor ID", "1 0 D E"}}), "", adapter));
  EXPECT_EQ(adapter.name, "NVIDIA T");
  // A table name that is a placeholder falls through to the driver.
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[Intel]\r\n" + MakeLookupKey(kIntel) + "=Microsoft Basic Display Adapter\r\n");
  ASSERT_TRUE(ReadDisplayAdapterPiece(use.facts, CleanRow({{"HWID", kIntel}, {"Vendor ID", "8086"}, {"Driver", "Intel(R) UHD Graphics"}}), "", adapter));
  EXPECT_EQ(adapter.name, "Intel(R) UHD Graphics");
  EXPECT_FALSE(ReadDisplayAdapterPiece(use.facts, "---\r\nTarnbiosinfo:\r\n", "", adapter));
}

TEST(ReadDisplayAdapterPiece, UnknownVendorAndModelKeepThePlaceholderUntilTheDescription) {
  MachineInUse use;
  AdapterInfo adapter;
  ASSERT_TRUE(ReadDisplayAdapterPiece(
      use.facts, CleanRow({{"HWID", kIntel}, {"Vendor", "~"}, {"Device", "unknown"}, {"Driver", "显示卡"}}), "",
      adapter));
  EXPECT_EQ(adapter.name, "");  // no Description line: the record keeps what it gives
  EXPECT_EQ(adapter.driver, "Unknown");
}
