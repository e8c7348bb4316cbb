/*
 * Checks the three hardware-ID lists for shape and overlap, and runs them against a sample
 * device-tree text through CountHardwareIdMatches. Each list entry must be one CRLF-separated line
 * starting with one of the three prefixes.
 */
#include <set>

#include <gtest/gtest.h>

#include "probes/platform/devices_scan.h"

namespace {

void ExpectWellFormedList(const Text& list, const char* name) {
  SCOPED_TRACE(name);
  // ASSERT returns from the helper at once on an empty list; otherwise size() - 2 below would give
  // substr a position past the end.
  ASSERT_FALSE(list.empty());
  EXPECT_NE(list.substr(list.size() - 2), "\r\n");
  for (const Text& line : SplitText(list, "\r\n")) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), Text::npos) << line;
    EXPECT_TRUE(line.compare(0, 8, "USB\\VID_") == 0 || line.compare(0, 5, "ACPI\\") == 0 ||
                line.compare(0, 8, "PCI\\VEN_") == 0)
        << line;
    if (line.compare(0, 8, "USB\\VID_") == 0) {
      // The length is four characters each for the prefix, "VID_", the vendor digits, "PID_" and
      // the product digits, plus the "&": 4 + 4 + 4 + 1 + 4 + 4 = 21. So no revision or interface
      // suffix may appear in a list.
      EXPECT_EQ(line.size(), 21u) << line;  // USB\VID_xxxx&PID_xxxx
      EXPECT_EQ(line, UpperAscii(line)) << line;
    }
  }
}

}  // namespace

TEST(HardwareIdLists, Format) {
  ExpectWellFormedList(NpuDeviceIds(), "npu");
  ExpectWellFormedList(FingerprintDeviceIds(), "fingerprint");
  ExpectWellFormedList(FaceDeviceIds(), "face");
  // Six entries, as in NpuDeviceIds, and the first one is pinned as well.
  EXPECT_EQ(SplitText(NpuDeviceIds(), "\r\n").size(), 6u);
  EXPECT_EQ(SplitText(NpuDeviceIds(), "\r\n").front(), "PCI\\VEN_8086&DEV_7D1D");
}

// No list may repeat a line, and no ID may appear in both the fingerprint and the face list.
TEST(HardwareIdLists, FingerprintAndFaceShareNoLine) {
  TextList fingerprint = SplitText(FingerprintDeviceIds(), "\r\n");
  std::set<Text> readers(fingerprint.begin(), fingerprint.end());
  EXPECT_EQ(readers.size(), fingerprint.size()) << "a fingerprint line appears twice";
  TextList face = SplitText(FaceDeviceIds(), "\r\n");
  std::set<Text> cameras(face.begin(), face.end());
  EXPECT_EQ(cameras.size(), face.size()) << "a face line appears twice";
  for (const Text& camera : face) EXPECT_EQ(readers.count(camera), 0u) << camera;
}

// The tree's IDs carry &REV_, &SUBSYS_ and &MI_ parts after the listed IDs, so these counts only
// hold if a listed ID is found inside a longer hardware ID.
TEST(HardwareIdLists, KnownDevicesAreMatchedInADeviceTree) {
  // Hardware IDs as a device tree prints them, with revisions and interfaces.
  const Text tree =
      "  - Device: USB\\VID_06CB&PID_00BD&REV_0000\r\n"
      "    HWID: USB\\VID_06CB&PID_00BD&REV_0000\r\n"
      "    HWID: USB\\VID_06CB&PID_00BD\r\n"
      "  - Device: ACPI\\GXFP51A7\r\n"
      "    HWID: ACPI\\GXFP51A7\r\n"
      "  - Device: USB\\VID_04F2&PID_B5AC&MI_02\r\n"
      "    HWID: USB\\VID_04F2&PID_B5AC&REV_0027&MI_02\r\n"
      "  - Device: PCI\\VEN_8086&DEV_7D1D&SUBSYS_00000000&REV_04\r\n"
      "    HWID: PCI\\VEN_8086&DEV_7D1D&SUBSYS_00000000&REV_04\r\n";
  // Synaptics Prometheus (libfprint), a Goodix ACPI reader.
  EXPECT_EQ(CountHardwareIdMatches(FingerprintDeviceIds(), tree), 3);
  // A Chicony integrated IR camera.
  EXPECT_EQ(CountHardwareIdMatches(FaceDeviceIds(), tree), 1);
  // Intel Meteor Lake NPU.
  EXPECT_EQ(CountHardwareIdMatches(NpuDeviceIds(), tree), 1);
  // A USB camera ID that shares only the prefix form with the face entries gives zero.
  EXPECT_EQ(CountHardwareIdMatches(FaceDeviceIds(), "HWID: USB\\VID_046D&PID_085E\r\n"), 0);
}
