// --monitor: each present monitor's EDID, as Windows keeps it in the
// monitor's device key, and how the screen is connected; --edid-file=FILE
// decodes a saved EDID instead.
#include "tool/device_windows.h"  // windows.h first

#include <vector>

#include "base/code_page.h"
#include "tool/edid_decoder.h"
#include "tool/monitor_section.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// GUID_DEVCLASS_MONITOR {4d36e96e-e325-11ce-bfc1-08002be10318}.
const GUID kMonitorClass = {0x4d36e96e, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
// No EDID is larger than 256 blocks; Windows' value is usually 128 or 256 bytes.
const DWORD kMaxEdidBytes = 256 * 128;
// Caps the enumeration in CollectMonitors at 32 monitor devices.
const DWORD kMaxMonitors = 32;

// The first query asks only for the type and size. A missing value, a type that is not binary, or
// a size of 0 or above 32768 bytes gives an empty vector. AddMonitorSection prints that as an
// empty EDID.
std::vector<unsigned char> ReadEdidValue(HKEY key) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, L"EDID", nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY ||
      size == 0 || size > kMaxEdidBytes)
    return {};
  std::vector<unsigned char> bytes(size);
  // The second query may report a different size than the first. The result is cut to the smaller
  // of the reported size and the buffer.
  if (RegQueryValueExW(key, L"EDID", nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS || type != REG_BINARY)
    return {};
  bytes.resize(std::min<DWORD>(size, static_cast<DWORD>(bytes.size())));
  return bytes;
}

using GetInstanceId = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, PWSTR, DWORD, PDWORD);

// Returns "" when SetupDiGetDeviceInstanceIdW could not be found or the call fails. Only 511 of
// the 512 zeroed characters are offered, so the text always ends in a zero.
Text DeviceInstanceId(GetInstanceId getInstanceId, HDEVINFO set, SP_DEVINFO_DATA* device) {
  if (!getInstanceId) return "";
  wchar_t id[512] = {};
  if (!getInstanceId(set, device, id, 511, nullptr)) return "";
  return TextFromWide(id, wcsnlen(id, 511));
}

// The instance ID is what ReadOutputTechnologies uses to find which monitor a display target
// belongs to.
struct PresentMonitor {
  Text instanceId;
  MonitorFacts facts;
};

// Walks the present monitor-class devices from index 0 until enumeration refuses an index or 32
// are read. Each monitor is kept even without an EDID or hardware ID. If SetupAPI does not load or
// the device set is invalid, `monitors` is left as it was.
void CollectMonitors(std::vector<PresentMonitor>& monitors) {
  SetupApi api;
  if (!LoadSetupApi(api)) return;
  // This function is looked up on its own and may be null. DeviceInstanceId then returns "".
  auto getInstanceId =
      ProcedureCast<GetInstanceId>(GetProcAddress(api.module.Get(), "SetupDiGetDeviceInstanceIdW"));
  DeviceInfoSet devices(api, api.getClassDevs(&kMonitorClass, nullptr, nullptr, DIGCF_PRESENT));
  if (!devices.Valid()) return;
  for (DWORD index = 0; index < kMaxMonitors; ++index) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    if (!api.enumDeviceInfo(devices.Get(), index, &device)) break;
    PresentMonitor monitor;
    monitor.instanceId = DeviceInstanceId(getInstanceId, devices.Get(), &device);
    TextList ids = DeviceTextList(api, devices.Get(), &device, SPDRP_HARDWAREID);
    // Only the first of the device's hardware IDs is kept.
    if (!ids.empty()) monitor.facts.hardwareId = ids.front();
    ScopedRegistryKey key(api.openDevRegKey(devices.Get(), &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ));
    // SetupDiOpenDevRegKey reports failure as INVALID_HANDLE_VALUE, so both kinds of bad handle
    // are skipped.
    if (key && key.Get() != INVALID_HANDLE_VALUE) monitor.facts.edid = ReadEdidValue(key.Get());
    monitors.push_back(monitor);
  }
}

// QueryDisplayConfig and its helpers live in user32, which the tool does
// not import (Windows 7 and later; missing before).
struct DisplayConfigApi {
  ScopedModule module;
  decltype(&GetDisplayConfigBufferSizes) bufferSizes = nullptr;
  decltype(&QueryDisplayConfig) query = nullptr;
  decltype(&DisplayConfigGetDeviceInfo) deviceInfo = nullptr;
};

// Succeeds only when user32 loads and all three functions are found. Otherwise
// ReadOutputTechnologies does nothing.
bool LoadDisplayConfig(DisplayConfigApi& api) {
  api.module = LoadSystemLibrary(L"user32.dll");
  if (!api.module) return false;
  HMODULE module = api.module.Get();
  api.bufferSizes = ProcedureCast<decltype(api.bufferSizes)>(GetProcAddress(module, "GetDisplayConfigBufferSizes"));
  api.query = ProcedureCast<decltype(api.query)>(GetProcAddress(module, "QueryDisplayConfig"));
  api.deviceInfo = ProcedureCast<decltype(api.deviceInfo)>(GetProcAddress(module, "DisplayConfigGetDeviceInfo"));
  return api.bufferSizes && api.query && api.deviceInfo;
}

// Each active target's monitor (as its device instance ID) and its output
// technology word.
void ReadOutputTechnologies(std::vector<PresentMonitor>& monitors) {
  // Leaves outputTechnology empty for every monitor if any step fails or no target matches.
  DisplayConfigApi api;
  if (!LoadDisplayConfig(api)) return;
  std::vector<DISPLAYCONFIG_PATH_INFO> paths;
  std::vector<DISPLAYCONFIG_MODE_INFO> modes;
  // The layout can change between the two calls: ask again a few times.
  LONG status = ERROR_INSUFFICIENT_BUFFER;
  // The status starts as ERROR_INSUFFICIENT_BUFFER so the loop runs at least once. After three
  // shortfalls in a row the status is still that error, and the function returns below.
  for (int attempt = 0; attempt < 3 && status == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
    UINT32 pathCount = 0, modeCount = 0;
    if (api.bufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount) != ERROR_SUCCESS) return;
    // Counts above 256 paths or 512 modes are treated as a failure.
    if (pathCount > 256 || modeCount > 512) return;
    paths.assign(pathCount, DISPLAYCONFIG_PATH_INFO());
    modes.assign(modeCount, DISPLAYCONFIG_MODE_INFO());
    status = api.query(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(), &modeCount, modes.data(), nullptr);
    // The query may report fewer paths than were allocated. Only the filled entries are walked
    // below.
    paths.resize(pathCount);
  }
  if (status != ERROR_SUCCESS) return;
  for (const DISPLAYCONFIG_PATH_INFO& path : paths) {
    DISPLAYCONFIG_TARGET_DEVICE_NAME target = {};
    target.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_TARGET_NAME;
    target.header.size = sizeof target;
    target.header.adapterId = path.targetInfo.adapterId;
    target.header.id = path.targetInfo.id;
    // A target whose name cannot be read is skipped, and the other targets are still matched.
    if (api.deviceInfo(&target.header) != ERROR_SUCCESS) continue;
    // Turns the target's interface path into the instance ID form that SetupAPI gave in
    // CollectMonitors. monitorDevicePath holds at most 128 wide characters.
    const Text instanceId = InstanceIdOfInterfacePath(
        TextFromWide(target.monitorDevicePath, wcsnlen(target.monitorDevicePath, 128)));
    const Text word = OutputTechnologyName(static_cast<long>(target.outputTechnology));
    // An empty ID matches nothing. Every monitor with an equal ID, ignoring case, gets the word.
    for (PresentMonitor& monitor : monitors)
      if (!instanceId.empty() && EqualsIgnoreCase(monitor.instanceId, instanceId))
        monitor.facts.outputTechnology = word;
  }
}

// pnp.ids is read from the tool's folder once, on the first call, and kept for later calls. Each
// name is converted from UTF-8 to the tool's text.
Text PnpVendorName(const Text& id) {
  static const Text list = ReadToolFolderFile("pnp.ids");
  return TextFromUtf8(PnpIdName(list, id));
}

}  // namespace

// With a file argument, only that file's EDID is decoded, and read errors are recorded as YAML
// errors. Without one, the present monitors are collected first so that ReadOutputTechnologies has
// entries to fill. In both cases the section is added and 0 is returned.
int RunMonitorOption(const Text& argument, YamlWriter& writer) {
  std::vector<MonitorFacts> found;
  if (!argument.empty()) {
    int ok = 0;
    const Text content = ReadWholeFile(argument, &ok);
    MonitorFacts saved;
    if (!ok) {
      AddYamlError(writer, "cannot read " + argument);
    } else if (!ReadSavedEdid(content, saved.edid)) {
      AddYamlError(writer, "no EDID in " + argument);
    } else {
      found.push_back(saved);
    }
  } else {
    std::vector<PresentMonitor> monitors;
    CollectMonitors(monitors);
    ReadOutputTechnologies(monitors);
    // Only the facts go on; the instance IDs were needed only for matching.
    for (const PresentMonitor& monitor : monitors) found.push_back(monitor.facts);
  }
  AddMonitorSection(writer.root, DistinctMonitors(found), PnpVendorName);
  return 0;
}
