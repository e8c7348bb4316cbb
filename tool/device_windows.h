// Windows helpers shared by the device collectors of the report tool (only
// included by *_windows.cpp files).
#pragma once
#include <windows.h>
#include <setupapi.h>

#include "report/text.h"

// UTF-16 and UTF-8 texts in the ANSI code page.
Text WideToAnsiText(const wchar_t* wide, size_t length);
Text WideToAnsiText(const std::wstring& wide);
Text Utf8ToAnsiText(const Text& utf8);

// A DLL from the system folder only, by its full path; nullptr when missing.
HMODULE LoadSystemLibrary(const wchar_t* name);

// Registry properties of a device of a SetupAPI set (SPDRP_*): a text, or a
// list for REG_MULTI_SZ properties; empty when the device has none.
Text DeviceText(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property);
TextList DeviceTextList(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property);

// A text value of the device's driver key ("DriverDesc", "DriverVersion",
// "DriverDate", "ProviderName"); "" when the device has no driver.
struct DriverKeyTexts {
  Text description, version, date, provider;
};
DriverKeyTexts ReadDriverKey(HDEVINFO set, SP_DEVINFO_DATA* device);

// The device path of an interface, "" on failure; `device` receives the
// device the interface belongs to.
std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA* iface, SP_DEVINFO_DATA* device);
