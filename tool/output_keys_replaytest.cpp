// The keys of base/tool_output_keys.h as the tool really prints them. The
// files read here are the tool's own output for recorded machines (the
// DeviceMachines and SmbiosMachines tests check them against the printers),
// so a printer that renames a key or moves it to another depth fails here,
// not only in a report that silently loses a value.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/tool_output_keys.h"
#include "tests/test_paths.h"
#include "tool/tool_files.h"

namespace {

using namespace tool_keys;

// Key needs a value after its marker on the same line. Row is a list item marker. Node is a key
// whose content is nested beneath it.
enum class Form { Key, Row, Node };

struct Expected {
  ToolKey key;
  Form form;
};

// Reads tests/machines/<machine>/tool/<option>.txt. A file that cannot be read fails the test
// here.
Text ToolOutput(const Text& machine, const Text& option) {
  int ok = 0;
  Text text = ReadWholeFile(SourcePath("tests/machines/" + machine + "/tool/" + option + ".txt"), &ok);
  EXPECT_TRUE(ok) << machine << "/" << option;
  return text;
}

// Whether some line of `output` holds the key as the probes look for it: at
// exactly its indentation, or after any blanks when the probes take it
// anywhere in a line.
bool Printed(const Text& output, const Expected& e) {
  // Picks the marker form that matches how the probes look for this key.
  Text marker = e.form == Form::Key ? KeyMarker(e.key) : e.form == Form::Row ? RowMarker(e.key) : IndentedKey(e.key);
  // The recorded output uses CR LF line ends.
  for (const Text& line : SplitText(output, "\r\n")) {
    Text rest = line;
    // For indent-0 keys, leading blanks are dropped so the key matches at any depth. On an
    // all-blank line, find_first_not_of gives npos, which min turns into the line's length,
    // leaving an empty rest.
    if (e.key.indent == 0) rest = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (rest.compare(0, marker.size(), marker) != 0) continue;
    // A Key marker with nothing after it counts as missing, since the probes need its value. Row
    // and Node markers count on their own.
    if (e.form == Form::Node || e.form == Form::Row || rest.size() > marker.size()) return true;
  }
  return false;
}

// Reads the output once and checks each key on its own. A failure names the machine, option, key
// and indentation.
void ExpectPrinted(const Text& machine, const Text& option, const std::vector<Expected>& keys) {
  const Text output = ToolOutput(machine, option);
  for (const Expected& e : keys)
    EXPECT_TRUE(Printed(output, e)) << machine << "/" << option << ": " << e.key.name << " at " << e.key.indent;
}

}  // namespace

// The device keys come from a recorded hybrid laptop. A few checks below also require exact
// values, not only keys.
TEST(ToolOutputKeys, DeviceSectionsPrintEveryKeyTheProbesRead) {
  const Text laptop = "tool2-hybrid-laptop";
  ExpectPrinted(laptop, "pci-03",
                {{kPciDeviceRow, Form::Row}, {kPciHwid, Form::Key}, {kPciVendorId, Form::Key},
                 {kPciVendor, Form::Key}, {kPciDevice, Form::Key}, {kPciDescription, Form::Key},
                 {kPciDriver, Form::Key}, {kPciDriverVersion, Form::Key}});
  ExpectPrinted(laptop, "gpu",
                {{kGpuDeviceRow, Form::Row}, {kGpuName, Form::Key}, {kGpuPnpId, Form::Key},
                 {kGpuIntegrated, Form::Key}, {kGpuTotalMemory, Form::Key}, {kGpuMemoryUsage, Form::Key}});
  ExpectPrinted(laptop, "disk",
                {{kDiskRow, Form::Row}, {kDiskPath, Form::Key}, {kDiskName, Form::Key}, {kDiskSize, Form::Key},
                 {kDiskType, Form::Key}, {kDiskPartitionTable, Form::Key}, {kDiskSsd, Form::Key}});
  // The first disk's path must be the physical drive prefix followed by 0.
  EXPECT_NE(ToolOutput(laptop, "disk").find(KeyMarker(kDiskPath) + "'" + kPhysicalDrivePrefix + "0'"), Text::npos);
  ExpectPrinted(laptop, "battery",
                {{kBatteryStatus, Form::Key}, {kBatteryLifePercentage, Form::Key}, {kBatteryNode, Form::Node},
                 {kBatteryPath, Form::Key}, {kBatteryName, Form::Key}, {kBatteryManufacturer, Form::Key},
                 {kBatteryDesignedCapacity, Form::Key}, {kBatteryFullChargedCapacity, Form::Key},
                 {kBatteryCapacity, Form::Key}, {kBatteryChargeCycles, Form::Key}});
  EXPECT_NE(ToolOutput(laptop, "battery").find(KeyMarker(kBatteryStatus) + "'" + kCharging + "'"), Text::npos);
  // The desktop's recording must show the no-battery status word.
  EXPECT_NE(ToolOutput("tool2-desktop", "battery").find(KeyMarker(kBatteryStatus) + "'" + kNoBattery + "'"),
            Text::npos);
  ExpectPrinted(laptop, "audio", {{kAudioName, Form::Key}});
  ExpectPrinted(laptop, "device",
                {{kTreeDeviceRow, Form::Row}, {kTreeHwid, Form::Key}, {kTreeName, Form::Key},
                 {kTreeInstanceId, Form::Key}});
  // The class GUID and sensor camera keys are checked in another machine's device tree.
  ExpectPrinted("tool2-unlisted-face-npu", "device",
                {{kTreeClassGuid, Form::Key}, {kTreeSensorCamera, Form::Key}});
}

TEST(ToolOutputKeys, DecodersPrintEveryKeyTheProbesRead) {
  const Text thinkpad = "tool1-thinkpad-t480s";
  ExpectPrinted(thinkpad, "cpu",
                {{kCpuKindNode, Form::Node}, {kCpuCores, Form::Key}, {kCpuLogicalCpus, Form::Key},
                 {kCpuPurpose, Form::Key}, {kCpuMultiplier, Form::Key}});
  // The marker for CPU kind 0 must start a line, so it is searched with the CR LF before it.
  EXPECT_NE(ToolOutput(thinkpad, "cpu").find("\r\n" + CpuKindMarker(0)), Text::npos);
  ExpectPrinted(thinkpad, "smbios",
                {{kSmbiosTableRow, Form::Row}, {kSmbiosTableType, Form::Key}, {kSmbiosDescription, Form::Key},
                 {kSmbiosManufacturer, Form::Key}, {kSmbiosProductName, Form::Key}, {kSmbiosVersion, Form::Key},
                 {kSmbiosSerialNumber, Form::Key}, {kSmbiosReleaseDate, Form::Key},
                 {kSmbiosChassisType, Form::Key}, {kSmbiosProcessorUpgrade, Form::Key},
                 {kSmbiosNumberOfSlots, Form::Key}, {kSmbiosDeviceSize, Form::Key}, {kSmbiosDeviceType, Form::Key},
                 {kSmbiosSpeed, Form::Key}, {kSmbiosConfiguredSpeed, Form::Key}, {kSmbiosPartNumber, Form::Key},
                 {kSmbiosTableHandle, Form::Key}, {kSmbiosMemoryUse, Form::Key}, {kSmbiosArrayHandle, Form::Key}});
  // SMBIOS 3.2 and later: the SPD's own maker bytes.
  ExpectPrinted("tool1-beelink-eq12", "smbios", {{kSmbiosModuleManufacturerId, Form::Key}});
  const Text smbios = ToolOutput(thinkpad, "smbios");
  // Each of these table descriptions must appear as a printed value.
  for (const char* table : {kBiosInformation, kSystemInformation, kBaseBoardInformation,
                            kSystemEnclosureInformation, kProcessorInformation, kMemoryArray})
    EXPECT_NE(smbios.find(KeyMarker(kSmbiosDescription) + "'" + table + "'"), Text::npos) << table;
  // The trailing CR LF makes type 17 match exactly, so 170 or 171 would not count.
  EXPECT_NE(smbios.find(KeyMarker(kSmbiosTableType) + "17\r\n"), Text::npos);
  ExpectPrinted(thinkpad, "sys", {{kSysTpm, Form::Key}});
  ExpectPrinted(thinkpad, "uefi", {{kUefiSecureBoot, Form::Key}});
}
