// Windows helpers shared by the device collectors of the report tool (only
// included by *_windows.cpp files).
#pragma once
#include <windows.h>
#include <setupapi.h>

#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/scoped_win.h"
#include "base/text.h"
#include "tool/win_helpers.h"

// The kernel's memory segment sizes of a display adapter by its LUID
// (D3DKMTQueryAdapterInfo with KMTQAITYPE_GETSEGMENTSIZE through gdi32's
// kernel-mode thunks; Windows 8 and later): 64-bit in every build. False when
// the adapter could not be opened or the query failed.
struct AdapterMemory;
bool QueryAdapterSegmentSizes(const LUID& luid, AdapterMemory& sizes);

// SetupAPI's device-set functions, loaded by the options that list devices:
// importing them would load SetupAPI, user32 and gdi32 into every run of the
// tool, whatever its option.
struct SetupApi {
  ScopedModule module;
  decltype(&SetupDiGetClassDevsW) getClassDevs = nullptr;
  decltype(&SetupDiEnumDeviceInfo) enumDeviceInfo = nullptr;
  decltype(&SetupDiEnumDeviceInterfaces) enumDeviceInterfaces = nullptr;
  decltype(&SetupDiGetDeviceInterfaceDetailW) getInterfaceDetail = nullptr;
  decltype(&SetupDiGetDeviceRegistryPropertyW) getRegistryProperty = nullptr;
  decltype(&SetupDiOpenDevRegKey) openDevRegKey = nullptr;
  decltype(&SetupDiDestroyDeviceInfoList) destroyDeviceInfoList = nullptr;
};
// Loads setupapi.dll from the system folder; false, with nothing held, when
// the DLL or one of the functions is missing. The DLL stays loaded while
// `api` lives.
bool LoadSetupApi(SetupApi& api);

// The owner of a device information set, destroyed with the API's own
// function; holds nothing for INVALID_HANDLE_VALUE. It must not outlive the
// SetupApi it was made with.
class DeviceInfoSet {
 public:
  DeviceInfoSet(const SetupApi& api, HDEVINFO set) : destroy_(api.destroyDeviceInfoList), set_(set) {}
  ~DeviceInfoSet() {
    if (Valid() && destroy_) destroy_(set_);
  }
  DeviceInfoSet(const DeviceInfoSet&) = delete;
  DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;
  HDEVINFO Get() const { return set_; }
  bool Valid() const { return set_ != INVALID_HANDLE_VALUE && set_ != nullptr; }

 private:
  decltype(&SetupDiDestroyDeviceInfoList) destroy_;
  HDEVINFO set_;
};

// Registry properties of a device of a SetupAPI set (SPDRP_*): a text, or a
// list for REG_MULTI_SZ properties; empty when the device has none.
Text DeviceText(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property);
TextList DeviceTextList(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property);

// A text value of the device's driver key ("DriverDesc", "DriverVersion",
// "DriverDate", "ProviderName"); "" when the device has no driver.
struct DriverKeyTexts {
  Text description, version, date, provider;
};
DriverKeyTexts ReadDriverKey(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device);

// The device path of an interface, "" on failure; `device` receives the
// device the interface belongs to.
std::wstring InterfacePath(const SetupApi& api, HDEVINFO set, SP_DEVICE_INTERFACE_DATA* iface, SP_DEVINFO_DATA* device);

// The physical drives: the disk device interface's paths (the numbers
// --disk prints), else \\.\PhysicalDrive0..63 where they open.
struct DiskDevicePath {
  int number;
  std::wstring path;
};
std::vector<DiskDevicePath> DiskDevicePaths();
