/*
 * Checks the pci.ids/usb.ids reader against short excerpts, then against the full pci.ids when one
 * is installed. The excerpts include a CR LF vendor, a device number that two vendors share, and a
 * vendor whose devices are split by a comment line. In usb.ids, sections led by other words follow
 * the classes. Empty and damaged texts must yield empty names and an empty version.
 */
#include "tool/id_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Excerpts in the files' own layout: tabs, two blanks after an ID,
// comments, a class section after the vendors.
const char kPciExcerpt[] =
    "#\n"
    "#\tList of PCI ID's\n"
    "#\n"
    "#\tVersion: 2023.04.10\n"
    "#\tDate:    2023-04-10 20:08:02\n"
    "#\n"
    "\n"
    "# Syntax:\n"
    "# vendor  vendor_name\n"
    "0001  SafeNet (wrong ID)\n"
    "10de  NVIDIA Corporation\n"
    "\t1c82  GP107 [GeForce GTX 1050 Ti]\n"
    "\t\t1043 8613  PH-GTX1050TI-4G\n"
    "# a comment inside a vendor\n"
    "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n"
    "\t\t1462 397d  GeForce RTX 3060 VENTUS 2X 12G OC\n"
    "\t\t1043 87f3  TUF RTX 3060 O12G\n"
    "10ec  Realtek Semiconductor Co., Ltd.\r\n"
    "\t8168  RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller\r\n"
    "8086  Intel Corporation\n"
    "\t46a6  Alder Lake-P GT2 [Iris Xe Graphics]\n"
    "1af4  Red Hat, Inc.\n"
    "\t1000  Virtio network device\n"
    "\n"
    "# List of known device classes\n"
    "C 02  Network controller\n"
    "\t00  Ethernet controller\n"
    "\t80  Network controller\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n"
    "\t\t00  VGA controller\n"
    "\t02  3D controller\n";

// The version line here is "# Version:" with a blank, not "#\tVersion:" as in the PCI excerpt. The
// "AT 0001" and "HID 00" lines must end the vendors rather than be read as vendors.
const char kUsbExcerpt[] =
    "#\n"
    "#\tList of USB ID's\n"
    "#\n"
    "# Version: 2025.07.26\n"
    "# Date:    2025-07-26 20:34:01\n"
    "#\n"
    "0951  Kingston Technology\n"
    "\t1666  DataTraveler 100 G3/G4/SE9 G2/50 Kyson\n"
    "27c6  Shenzhen Goodix Technology Co.,Ltd.\n"
    "\t5395  Fingerprint Reader\n"
    "\t\t00  Interface 0\n"
    "C 03  Human Interface Device\n"
    "\t01  Boot Interface Subclass\n"
    "AT 0001  Audio Terminal\n"
    "HID 00  Undefined\n";

}  // namespace

// Each case runs the vendor, device and subsystem look-ups on one set of numbers. An empty
// expected name means the look-up must miss.
TEST(IdDatabase, LooksUpVendorsDevicesAndSubsystems) {
  IdDatabase db = MakeIdDatabase(kPciExcerpt);
  struct Case {
    unsigned vendor, device, subVendor, subDevice;
    const char* vendorName;
    const char* deviceName;
    const char* subsystemName;
  } cases[] = {
      {0x10DE, 0x2504, 0x1462, 0x397D, "NVIDIA Corporation", "GA106 [GeForce RTX 3060 Lite Hash Rate]",
       "GeForce RTX 3060 VENTUS 2X 12G OC"},
      {0x10DE, 0x2504, 0x1043, 0x87F3, "NVIDIA Corporation", "GA106 [GeForce RTX 3060 Lite Hash Rate]",
       "TUF RTX 3060 O12G"},
      // a subsystem of another device of the same vendor is not taken
      {0x10DE, 0x2504, 0x1043, 0x8613, "NVIDIA Corporation", "GA106 [GeForce RTX 3060 Lite Hash Rate]",
       ""},
      {0x10DE, 0x1C82, 0x1043, 0x8613, "NVIDIA Corporation", "GP107 [GeForce GTX 1050 Ti]",
       "PH-GTX1050TI-4G"},
      // CR LF lines lose their CR
      {0x10EC, 0x8168, 0, 0, "Realtek Semiconductor Co., Ltd.",
       "RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller", ""},
      {0x8086, 0x46A6, 0, 0, "Intel Corporation", "Alder Lake-P GT2 [Iris Xe Graphics]", ""},
      // the device of another vendor with the same number is not taken
      {0x8086, 0x1000, 0, 0, "Intel Corporation", "", ""},
      {0x1AF4, 0x1000, 0, 0, "Red Hat, Inc.", "Virtio network device", ""},
      {0x1234, 0x1111, 0, 0, "", "", ""},
      {0x0001, 0x8139, 0, 0, "SafeNet (wrong ID)", "", ""},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the expected device name, so the cases can be told apart.
    SCOPED_TRACE(c.deviceName);
    // Vendor 0x0001 in the last case checks that a very low ID, listed before the other vendors,
    // is still found.
    EXPECT_EQ(IdVendorName(db, c.vendor), c.vendorName);
    EXPECT_EQ(IdDeviceName(db, c.vendor, c.device), c.deviceName);
    EXPECT_EQ(IdSubsystemName(db, c.vendor, c.device, c.subVendor, c.subDevice), c.subsystemName);
  }
}

// Class names and versions are checked for both list formats.
TEST(IdDatabase, ReadsClassNamesAndVersions) {
  IdDatabase pci = MakeIdDatabase(kPciExcerpt);
  // The version is taken from the header comment, without the date line that follows it.
  EXPECT_EQ(IdDatabaseVersion(pci), "2023.04.10");
  EXPECT_EQ(IdClassName(pci, 0x03), "Display controller");
  EXPECT_EQ(IdSubclassName(pci, 0x03, 0x02), "3D controller");
  // Subclass 00 under class 03 has a programming interface line beneath it. That line must not
  // replace the subclass name.
  EXPECT_EQ(IdSubclassName(pci, 0x03, 0x00), "VGA compatible controller");
  // Class 02 has subclasses 00 and 80 but no 02. The search must stay inside class 02 and not
  // reach 03's "3D controller".
  EXPECT_EQ(IdSubclassName(pci, 0x02, 0x02), "");
  // The excerpt has no "C 0c" line, so the class name is empty.
  EXPECT_EQ(IdClassName(pci, 0x0C), "");

  IdDatabase usb = MakeIdDatabase(kUsbExcerpt);
  EXPECT_EQ(IdDatabaseVersion(usb), "2025.07.26");
  EXPECT_EQ(IdVendorName(usb, 0x27C6), "Shenzhen Goodix Technology Co.,Ltd.");
  EXPECT_EQ(IdDeviceName(usb, 0x27C6, 0x5395), "Fingerprint Reader");
  EXPECT_EQ(IdDeviceName(usb, 0x0951, 0x1666), "DataTraveler 100 G3/G4/SE9 G2/50 Kyson");
  // the sections after the vendors are not vendors
  EXPECT_EQ(IdVendorName(usb, 0x0001), "");
  // Classes are still read in usb.ids, even though more sections follow them.
  EXPECT_EQ(IdClassName(usb, 0x03), "Human Interface Device");
}

// Each text lacks a complete vendor and device. The cases are: no text, only blank lines, a bare
// ID with no name, a device with no name, IDs that are not hex, and a device before any vendor.
// None of them has a version line.
TEST(IdDatabase, EmptyOrDamagedFilesAnswerNothing) {
  for (const char* text : {"", "\n\n", "10de", "10de\n\t2504", "zz  name\n\tyy  other\n",
                           "\t2504  orphan device\n10de  NVIDIA\n"}) {
    IdDatabase db = MakeIdDatabase(text);
    EXPECT_EQ(IdDeviceName(db, 0x10DE, 0x2504), "") << text;
    EXPECT_EQ(IdDatabaseVersion(db), "") << text;
  }
  // A vendor ID without the two blanks and a name gives no vendor name.
  EXPECT_EQ(IdVendorName(MakeIdDatabase("10de\n"), 0x10DE), "");
}

// The lists Debian installs, when this machine has them: the whole 1.6 MB
// file is indexed once and looked up like the excerpt.
TEST(IdDatabase, FullDebianLists) {
  // The file is also tried under drive Z:. The first path that opens is tested and the test
  // returns, so the skip runs only when neither path opens.
  for (const char* path : {"/usr/share/misc/pci.ids", "Z:/usr/share/misc/pci.ids"}) {
    // Binary mode hands the reader the file's bytes unchanged, including any CR.
    std::ifstream file(path, std::ios::binary);
    if (!file) continue;
    std::stringstream content;
    content << file.rdbuf();
    IdDatabase db = MakeIdDatabase(content.str());
    // More than 2000 vendors shows that the whole file was indexed, not only its start.
    EXPECT_GT(db.vendors.size(), 2000u);
    EXPECT_EQ(IdVendorName(db, 0x8086), "Intel Corporation");
    EXPECT_EQ(IdDeviceName(db, 0x10EC, 0x8168),
              "RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller");
    EXPECT_EQ(IdDeviceName(db, 0x10DE, 0x2504), "GA106 [GeForce RTX 3060 Lite Hash Rate]");
    EXPECT_EQ(IdClassName(db, 0x03), "Display controller");
    // The installed version differs between machines, so only its presence is checked.
    EXPECT_FALSE(IdDatabaseVersion(db).empty());
    return;
  }
  GTEST_SKIP() << "pci.ids is not installed";
}
