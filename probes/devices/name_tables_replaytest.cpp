// Name lookups through a recorded machine's facts: from a test's own table or
// the tables the build generated, with the system INI reader's rules.
#include <gtest/gtest.h>

#include "probes/devices/name_tables.h"
#include "base/ini_text.h"
#include "replay/machine.h"
#include "replay/replay_facts.h"

namespace {

// Bundles a recorded machine with the facts that read it; machine is declared first, so it is
// constructed before facts is handed it.
struct MachineInUse {
  RecordedMachine machine;
  ReplayFacts facts{machine};
};

// One table line: the ID's lookup key, "=", the name and a CRLF, as these tests pass to
// UseNameTableBytes.
Text Entry(const Text& id, const Text& name) { return MakeLookupKey(id) + "=" + name + "\r\n"; }



}  // namespace

TEST(LookupDeviceName, FullIdThenThreePartsThenTwoParts) {
  MachineInUse use;
  const Text full = "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1";
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[nVIDIA]\r\n" + Entry("PCI\\VEN_10DE&DEV_2504", "two parts") +
             Entry("PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462", "three parts") +
             Entry(full, "full"));
  // The full ID is listed, so its own entry wins over the shorter ones.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, full, "10DE", "nVIDIA"), "full");
  // REV_A2 misses the full key, so the first three parts hit.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A2", "10DE", "nVIDIA"),
            "three parts");
  // A different subsystem misses both the full and the three-part keys, leaving the two-part
  // entry.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_10DE&DEV_2504&SUBSYS_00000000&REV_A1", "10DE", "nVIDIA"),
            "two parts");
  // An unlisted device misses every form and gives "".
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_10DE&DEV_9999&SUBSYS_397D1462&REV_A1", "10DE", "nVIDIA"), "");
  // The entries sit under a different section, so asking in "Intel" finds nothing.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, full, "10DE", "Intel"), "");
}

TEST(LookupDeviceName, Vendor1002FallsBackToTheDevicesNameUnderAnyRevision) {
  MachineInUse use;
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[amd]\r\n" + Entry("PCI\\VEN_1002&DEV_164E&REV_C1", "AMD Radeon 610M") +
             Entry("PCI\\VEN_1002&DEV_164E&REV_ANY", "AMD Radeon 610M (any)") +
             Entry("PCI\\VEN_1002&DEV_15BF&REV_C4", "AMD Radeon 780M"));
  // A listed revision by its own name; an unlisted one by the device's.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_164E&SUBSYS_8B0F103C&REV_C1", "1002", "AMD"),
            "AMD Radeon 610M");
  // REV_D9 has no entry of its own, so the REV_ANY entry for the device answers.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_164E&SUBSYS_8B0F103C&REV_D9", "1002", "AMD"),
            "AMD Radeon 610M (any)");
  // A two-part ID has no REV_ part; the loop finds none and the REV_ANY key still hits.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_164E", "1002", "AMD"), "AMD Radeon 610M (any)");
  // A device whose revisions have different names has no such entry.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C5", "1002", "AMD"), "");
}

TEST(LookupDeviceName, Vendor1002IsLookedUpByTheFullIdThenByDeviceAndRevision) {
  MachineInUse use;
  const Text full = "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C1";
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[amd]\r\n" + Entry("PCI\\VEN_1002&DEV_15BF", "two parts") +
             Entry("PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C", "three parts") +
             Entry("PCI\\VEN_1002&DEV_15BF&SUBSYS_11111111&REV_C1", "full") +
             Entry("PCI\\VEN_1002&DEV_15BF&REV_C4", "AMD Radeon 780M"));
  // No revision key for REV_C1: the shortened forms are not tried.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, full, "1002", "AMD"), "");
  // The three-part ID is itself an entry, so the full-ID lookup hits before any revision form is
  // built.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C", "1002", "AMD"), "three parts");
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_11111111&REV_C1", "1002", "AMD"),
            "full");
  // The full ID misses, device and revision hit, whatever the subsystem.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C4", "1002", "AMD"),
            "AMD Radeon 780M");
  // A device-and-revision ID is its own full key.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&REV_C4", "1002", "AMD"), "AMD Radeon 780M");
  // REV_C5 has neither its own entry nor a REV_ANY entry for DEV_15BF, so nothing is found.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C5", "1002", "AMD"), "");
  // Any other vendor ID goes on to the shortened forms, not to the revision.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, full, "1022", "AMD"), "three parts");
  // Vendor "10de" is not 1002, so the four-part ID falls to its first three parts even though a
  // REV_C4 entry exists.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_15BF&SUBSYS_8B8D103C&REV_C4", "10de", "AMD"),
            "three parts");
}

TEST(LookupDeviceName, ThreePartIdsTryTwoPartsAndTwoPartIdsTryNothingMore) {
  MachineInUse use;
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[Intel]\r\n" + Entry("PCI\\VEN_8086&DEV_3E92", "Intel UHD Graphics 630") +
             Entry("PCI\\VEN_8086", "one part"));
  // A three-part ID misses in full and hits on its first two parts.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028", "8086", "Intel"),
            "Intel UHD Graphics 630");
  // With vendor 1002 the two-part fallback is never tried; the ID has no REV_ part and no REV_ANY
  // entry exists, so "" comes back.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_1002&DEV_3E92&SUBSYS_08691028", "1002", "Intel"), "");
  // A two-part ID never drops to one part, so the "one part" entry is never read.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_8086&DEV_0000", "8086", "Intel"), "");
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_8086&DEV_3E92", "8086", "Intel"), "Intel UHD Graphics 630");
}

TEST(LookupDeviceName, SectionNamesIgnoreCaseAndNamesMayBeginWithEquals) {
  MachineInUse use;
  const Text id = "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15";
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[amd]\r\n" + Entry(id, "in amd") + "[NET]\r\n" + Entry(id, "=Realtek=") +
             "[Others]\r\n");
  // Section "AMD" finds "[amd]", so section names ignore letter case.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, id, "10EC", "AMD"), "in amd");
  // Only the first "=" splits key from name, so the name keeps its leading and trailing equals
  // signs.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, id, "10EC", "Net"), "=Realtek=");
  // A section with no lines gives "".
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, id, "10EC", "Others"), "");
}

TEST(LookupDeviceName, EmptyTableOrEmptyIdFindsNothing) {
  MachineInUse use;
  use.facts.UseNameTableBytes(NameTable::kDisplay, "");
  // An empty table finds nothing, whatever the ID.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "PCI\\VEN_8086&DEV_3E92", "8086", "Intel"), "");
  use.facts.UseNameTableBytes(NameTable::kDisplay, "[Intel]\r\n=blank key\r\n");
  // An empty or blank ID gets an empty key, and the entry written with an empty key is still not
  // returned.
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "", "8086", "Intel"), "");
  EXPECT_EQ(LookupDeviceName(use.facts, NameTable::kDisplay, "  ", "8086", "Intel"), "");
}

// The tables the build generated from pci.ids, as the probes write them.
TEST(GeneratedNameTables, NameWellKnownDevices) {
  MachineInUse use;
  // No table is handed to the facts here, so each lookup reads the tables the build generated.
  const NameTable display = NameTable::kDisplay, network = NameTable::kNetwork;
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_10DE&DEV_2544&SUBSYS_00000000&REV_A1", "10DE", "nVIDIA"),
            "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_8086&DEV_3E92&SUBSYS_00000000&REV_00", "8086", "Intel"),
            "Intel UHD Graphics 630");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_8086&DEV_9A49&SUBSYS_00000000&REV_01", "8086", "Intel"),
            "Intel Iris Xe Graphics");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_1A03&DEV_2000&SUBSYS_20001A03&REV_41", "1A03", "Others"),
            "ASPEED Graphics Family");
  EXPECT_EQ(LookupDeviceName(use.facts, network, "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15", "10EC", "Net"),
            "Realtek PCIe GbE Family Controller");
  EXPECT_EQ(LookupDeviceName(use.facts, network, "PCI\\VEN_8086&DEV_15BC&SUBSYS_00000000&REV_10", "8086", "Net"),
            "Intel Ethernet Connection (7) I219-V");
  // The vendors' own lists: NVIDIA's by device and by subsystem, AMD's by
  // device and revision; Intel's CNVi modules by subsystem on any chipset.
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_10DE&DEV_28A0&SUBSYS_0C121043&REV_A1", "10DE", "nVIDIA"),
            "NVIDIA GeForce RTX 4060 Laptop GPU");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_10DE&DEV_1F99&SUBSYS_14791025&REV_A1", "10DE", "nVIDIA"),
            "NVIDIA GeForce GTX 1650 with Max-Q Design");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_1002&DEV_73BF&SUBSYS_23141458&REV_C1", "1002", "AMD"),
            "AMD Radeon RX 6800 XT");
  EXPECT_EQ(LookupDeviceName(use.facts, network, "PCI\\VEN_8086&DEV_7E40&SUBSYS_00908086&REV_20", "8086", "Net"),
            "Intel Wi-Fi 6E AX211 160MHz");
  // Only a code name in the lists: no entry, so the probes fall back to the
  // driver's name.
  EXPECT_EQ(LookupDeviceName(use.facts, network, "PCI\\VEN_8086&DEV_51F0&SUBSYS_12345678&REV_01", "8086", "Net"), "");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_8086&DEV_0406&SUBSYS_12345678&REV_06", "8086", "Intel"), "");
  // Display devices are not in the network table and the other way round.
  EXPECT_EQ(LookupDeviceName(use.facts, network, "PCI\\VEN_8086&DEV_3E92&SUBSYS_00000000&REV_00", "8086", "Net"), "");
  EXPECT_EQ(LookupDeviceName(use.facts, display, "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15", "10EC", "Others"), "");
}
