// Windows helpers shared by the device collectors of the report tool (only
// included by *_windows.cpp files).
#pragma once
#include <windows.h>
#include <setupapi.h>

#include "base/text.h"

// UTF-16 and UTF-8 texts in GBK (kToolTextCodePage), whatever the system code page.
Text WideToAnsiText(const wchar_t* wide, size_t length);
Text WideToAnsiText(const std::wstring& wide);
Text Utf8ToAnsiText(const Text& utf8);

// A DLL from the system folder only, by its full path; nullptr when missing.
HMODULE LoadSystemLibrary(const wchar_t* name);

// SetupAPI's device-set functions, loaded by the options that list devices:
// importing them would load SetupAPI, user32 and gdi32 into every run of the
// tool, whatever its option.
struct SetupApi {
  HMODULE module = nullptr;
  decltype(&SetupDiGetClassDevsW) getClassDevs = nullptr;
  decltype(&SetupDiEnumDeviceInfo) enumDeviceInfo = nullptr;
  decltype(&SetupDiEnumDeviceInterfaces) enumDeviceInterfaces = nullptr;
  decltype(&SetupDiGetDeviceInterfaceDetailW) getInterfaceDetail = nullptr;
  decltype(&SetupDiGetDeviceRegistryPropertyW) getRegistryProperty = nullptr;
  decltype(&SetupDiOpenDevRegKey) openDevRegKey = nullptr;
  decltype(&SetupDiDestroyDeviceInfoList) destroyDeviceInfoList = nullptr;
};
// Loads setupapi.dll from the system folder; false, with nothing held, when
// the DLL or one of the functions is missing.
bool LoadSetupApi(SetupApi& api);
void FreeSetupApi(SetupApi& api);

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
