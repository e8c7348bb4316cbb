// Name lookups through the recorded machine: the table files the probes write
// are kept in the machine and read back with the system INI reader's rules.
#include <gtest/gtest.h>

#include "probes/devices/name_tables.h"
#include "probes/devices/table_files.h"
#include "replay/machine.h"

namespace {

struct MachineInUse {
  RecordedMachine machine;
  MachineInUse() { UseRecordedMachine(&machine); }
  ~MachineInUse() { UseRecordedMachine(nullptr); }
};

const char kTable[] = "C:\\Work\\\\GraphicsLoad.dll";

Text Entry(const Text& id, const Text& name) { return MakeLookupKey(id) + "=" + name + "\r\n"; }

void WriteTable(const Text& body) { WriteWholeFile(kTable, body); }

}  // namespace

TEST(LookupDeviceName, FullIdThenThreePartsThenTwoParts) {
  MachineInUse use;
  const Text full = "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1";
  WriteTable("[nVIDIA]\r\n" + Entry("PCI\\VEN_10DE&DEV_2504", "two parts") +
             Entry("PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462", "three parts") +
             Entry(full, "full"));
  EXPECT_EQ(LookupDeviceName(full, kTable, "10DE", "nVIDIA"), "full");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A2", kTable, "10DE", "nVIDIA"),
            "three parts");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10DE&DEV_2504&SUBSYS_00000000&REV_A1", kTable, "10DE", "nVIDIA"),
            "two parts");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10DE&DEV_9999&SUBSYS_397D1462&REV_A1", kTable, "10DE", "nVIDIA"), "");
  EXPECT_EQ(LookupDeviceName(full, kTable, "10DE", "Intel"), "");
}

TEST(LookupDeviceName, Vendor1002IsLookedUpByTheFullIdOnly) {
  MachineInUse use;
  const Text full = "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C1";
  WriteTable("[amd]\r\n" + Entry("PCI\\VEN_1002&DEV_15BF", "two parts") +
             Entry("PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C", "three parts") +
             Entry("PCI\\VEN_1002&DEV_15BF&SUBSYS_11111111&REV_C1", "AMD Radeon 780M Graphics"));
  EXPECT_EQ(LookupDeviceName(full, kTable, "1002", "AMD"), "");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C", kTable, "1002", "AMD"), "three parts");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1002&DEV_15BF&SUBSYS_11111111&REV_C1", kTable, "1002", "AMD"),
            "AMD Radeon 780M Graphics");
  // Any other vendor ID goes on to the shortened forms.
  EXPECT_EQ(LookupDeviceName(full, kTable, "1022", "AMD"), "three parts");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C1", kTable, "10de", "AMD"),
            "three parts");
}

TEST(LookupDeviceName, ThreePartIdsTryTwoPartsAndTwoPartIdsTryNothingMore) {
  MachineInUse use;
  WriteTable("[Intel]\r\n" + Entry("PCI\\VEN_8086&DEV_3E92", "Intel UHD Graphics 630") +
             Entry("PCI\\VEN_8086", "one part"));
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028", kTable, "8086", "Intel"),
            "Intel UHD Graphics 630");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1002&DEV_3E92&SUBSYS_08691028", kTable, "1002", "Intel"), "");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_0000", kTable, "8086", "Intel"), "");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_3E92", kTable, "8086", "Intel"), "Intel UHD Graphics 630");
}

TEST(LookupDeviceName, SectionNamesIgnoreCaseAndNamesMayBeginWithEquals) {
  MachineInUse use;
  const Text id = "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15";
  WriteTable("[amd]\r\n" + Entry(id, "in amd") + "[NET]\r\n" + Entry(id, "=Realtek=") +
             "[Others]\r\n");
  EXPECT_EQ(LookupDeviceName(id, kTable, "10EC", "AMD"), "in amd");
  EXPECT_EQ(LookupDeviceName(id, kTable, "10EC", "Net"), "=Realtek=");
  EXPECT_EQ(LookupDeviceName(id, kTable, "10EC", "Others"), "");
}

TEST(LookupDeviceName, MissingTableOrEmptyIdFindsNothing) {
  MachineInUse use;
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_3E92", kTable, "8086", "Intel"), "");
  WriteTable("[Intel]\r\n=blank key\r\n");
  EXPECT_EQ(LookupDeviceName("", kTable, "8086", "Intel"), "");
  EXPECT_EQ(LookupDeviceName("  ", kTable, "8086", "Intel"), "");
}

TEST(LookupDeviceName, ReadsBackThroughARunOfBackslashes) {
  MachineInUse use;
  WriteWholeFile("C:\\Work\\\\\\NetworkLoad.dll", "[NET]\r\n" + Entry("PCI\\VEN_1&DEV_2", "found"));
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1&DEV_2", "c:\\work\\networkload.DLL", "1", "Net"), "found");
}

// The tables the build generated from pci.ids, as the probes write them.
TEST(GeneratedNameTables, NameWellKnownDevices) {
  MachineInUse use;
  const Text tool = "C:\\Windows\\Temp\\SysTemInfo\\\\Tarnbiosinfo.exe";
  WriteDisplayNameTable(tool);
  WriteNetworkNameTable(tool);
  const Text display = DisplayTablePath(tool), network = NetworkTablePath(tool);
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10DE&DEV_2544&SUBSYS_00000000&REV_A1", display, "10DE", "nVIDIA"),
            "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_3E92&SUBSYS_00000000&REV_00", display, "8086", "Intel"),
            "Intel UHD Graphics 630");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_9A49&SUBSYS_00000000&REV_01", display, "8086", "Intel"),
            "Intel Iris Xe Graphics");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_1A03&DEV_2000&SUBSYS_20001A03&REV_41", display, "1A03", "Others"),
            "ASPEED Graphics Family");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15", network, "10EC", "Net"),
            "Realtek PCIe GbE Family Controller");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_15BC&SUBSYS_00000000&REV_10", network, "8086", "Net"),
            "Intel Ethernet Connection (7) I219-V");
  // Display devices are not in the network table and the other way round.
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_8086&DEV_3E92&SUBSYS_00000000&REV_00", network, "8086", "Net"), "");
  EXPECT_EQ(LookupDeviceName("PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15", display, "10EC", "Others"), "");
}
