// --pci=CLASS[,CLASS]: the present PCI functions whose class code starts with
// one of the given hex prefixes, named from pci.ids.
#include <vector>

#include "tool/device_sections.h"
#include "tool/device_windows.h"
#include "tool/id_database.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// Fills the name fields from pci.ids. Each name is looked up only when its hex ID is present;
// vendor and device are parsed up front and used even when one of them is empty.
void NameFromIds(const IdDatabase& ids, PciFunctionFacts& f) {
  unsigned vendor = HexTextValue(f.vendorId);
  unsigned device = HexTextValue(f.deviceId);
  if (!f.vendorId.empty()) f.vendorName = TextFromUtf8(IdVendorName(ids, vendor));
  if (!f.deviceId.empty()) f.deviceName = TextFromUtf8(IdDeviceName(ids, vendor, device));
  // Only an 8-digit subsystem ID is split into halves. For "12345678", 0x5678 is passed first and
  // 0x1234 second.
  if (f.subsystemId.size() == 8) {
    unsigned subsystem = HexTextValue(f.subsystemId);
    f.subsystemName =
        TextFromUtf8(IdSubsystemName(ids, vendor, device, subsystem & 0xFFFFu, subsystem >> 16));
  }
  // The first two hex digits of the class code are the base class and the next two are the
  // subclass. For example, "0300" gives base 3 and subclass 0.
  if (f.classCode.size() >= 4) {
    unsigned base = HexTextValue(f.classCode.substr(0, 2));
    unsigned sub = HexTextValue(f.classCode.substr(2, 2));
    f.className = TextFromUtf8(IdClassName(ids, base));
    f.subclassName = TextFromUtf8(IdSubclassName(ids, base, sub));
  }
}

// The present PCI functions of the classes `argument` names.
void CollectFunctions(const SetupApi& api, HDEVINFO set, const Text& argument,
                      std::vector<PciFunctionFacts>& functions) {
  // Stops at the first index the enumerator rejects, or after 4096 entries, whichever comes first.
  for (DWORD index = 0; index < 4096; ++index) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    if (!api.enumDeviceInfo(set, index, &device)) break;
    TextList hardwareIds = DeviceTextList(api, set, &device, SPDRP_HARDWAREID);
    // Devices that report no hardware IDs are skipped before anything else is read from them.
    if (hardwareIds.empty()) continue;
    TextList ids = DeviceTextList(api, set, &device, SPDRP_COMPATIBLEIDS);
    // The class code is taken from the compatible IDs followed by the hardware IDs. The filter at
    // the next step runs before any other property is read.
    ids.insert(ids.end(), hardwareIds.begin(), hardwareIds.end());
    PciFunctionFacts f;
    f.classCode = PciClassCodeFromIds(ids);
    if (!PciClassMatches(f.classCode, argument)) continue;
    // The first hardware ID is the one kept and split into vendor, device, subsystem and revision.
    f.hwid = hardwareIds.front();
    PciHardwareIdParts parts = ParsePciHardwareId(f.hwid);
    f.vendorId = parts.vendorId;
    f.deviceId = parts.deviceId;
    f.subsystemId = parts.subsystemId;
    f.revisionId = parts.revisionId;
    f.description = DeviceText(api, set, &device, SPDRP_DEVICEDESC);
    f.location = DeviceText(api, set, &device, SPDRP_LOCATION_INFORMATION);
    DriverKeyTexts driver = ReadDriverKey(api, set, &device);
    f.driver = driver.description;
    f.driverVersion = driver.version;
    f.driverDate = driver.date;
    f.driverProvider = driver.provider;
    functions.push_back(f);
  }
}

}  // namespace

int RunPciOption(const Text& argument, YamlWriter& writer) {
  std::vector<PciFunctionFacts> functions;
  {
    SetupApi api;
    DeviceInfoSet devices(api, LoadSetupApi(api) ? api.getClassDevs(nullptr, L"PCI", nullptr,
                                                                   DIGCF_PRESENT | DIGCF_ALLCLASSES)
                                                 : INVALID_HANDLE_VALUE);
    // If the device list cannot be opened, an error and an empty PCI section are written. The
    // function still returns 0.
    if (!devices.Valid()) {
      AddYamlError(writer, api.module ? "SetupDiGetClassDevs(PCI) failed" : "setupapi.dll could not be loaded");
      AddPciSection(writer.root, functions);
      return 0;
    }
    CollectFunctions(api, devices.Get(), argument, functions);
  }
  // pci.ids is read only when at least one function matched.
  if (!functions.empty()) {
    IdDatabase ids = MakeIdDatabase(ReadToolFolderFile("pci.ids"));
    // An empty vendor list is reported as a missing file. Naming still runs and then looks up
    // against an empty database.
    if (ids.vendors.empty()) AddYamlError(writer, "pci.ids not found");
    for (PciFunctionFacts& f : functions) NameFromIds(ids, f);
  }
  AddPciSection(writer.root, functions);
  return 0;
}
