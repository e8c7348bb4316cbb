#include <vector>

#include "tool/device_windows.h"
#include "tool/tool_files.h"
#include "tool/win_helpers.h"

bool LoadSetupApi(SetupApi& api) {
  api = SetupApi();
  api.module = LoadSystemLibrary(L"setupapi.dll");
  if (!api.module) return false;
  HMODULE module = api.module.Get();
  api.getClassDevs = ProcedureCast<decltype(api.getClassDevs)>(GetProcAddress(module, "SetupDiGetClassDevsW"));
  api.enumDeviceInfo =
      ProcedureCast<decltype(api.enumDeviceInfo)>(GetProcAddress(module, "SetupDiEnumDeviceInfo"));
  api.enumDeviceInterfaces =
      ProcedureCast<decltype(api.enumDeviceInterfaces)>(GetProcAddress(module, "SetupDiEnumDeviceInterfaces"));
  api.getInterfaceDetail = ProcedureCast<decltype(api.getInterfaceDetail)>(
      GetProcAddress(module, "SetupDiGetDeviceInterfaceDetailW"));
  api.getRegistryProperty = ProcedureCast<decltype(api.getRegistryProperty)>(
      GetProcAddress(module, "SetupDiGetDeviceRegistryPropertyW"));
  api.openDevRegKey =
      ProcedureCast<decltype(api.openDevRegKey)>(GetProcAddress(module, "SetupDiOpenDevRegKey"));
  api.destroyDeviceInfoList = ProcedureCast<decltype(api.destroyDeviceInfoList)>(
      GetProcAddress(module, "SetupDiDestroyDeviceInfoList"));
  if (api.getClassDevs && api.enumDeviceInfo && api.enumDeviceInterfaces && api.getInterfaceDetail &&
      api.getRegistryProperty && api.openDevRegKey && api.destroyDeviceInfoList)
    return true;
  api = SetupApi();
  return false;
}

namespace {

// The raw bytes of a property, "" when missing.
std::vector<wchar_t> PropertyBytes(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property,
                                   DWORD* type) {
  DWORD size = 0;
  api.getRegistryProperty(set, device, property, type, nullptr, 0, &size);
  if (size == 0 || size > (1u << 20)) return {};
  // One spare zero character beyond what the device wrote, so that a value
  // stored without its terminator still ends.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (!api.getRegistryProperty(set, device, property, type,
                                         reinterpret_cast<BYTE*>(buffer.data()), size, nullptr))
    return {};
  return buffer;
}

}  // namespace

Text DeviceText(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property) {
  DWORD type = 0;
  std::vector<wchar_t> buffer = PropertyBytes(api, set, device, property, &type);
  if (buffer.empty() || (type != REG_SZ && type != REG_MULTI_SZ && type != REG_EXPAND_SZ))
    return "";
  return TextFromWide(std::wstring(buffer.data()));
}

TextList DeviceTextList(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property) {
  DWORD type = 0;
  std::vector<wchar_t> buffer = PropertyBytes(api, set, device, property, &type);
  TextList list;
  if (buffer.empty() || (type != REG_SZ && type != REG_MULTI_SZ)) return list;
  const wchar_t* p = buffer.data();
  const wchar_t* end = buffer.data() + buffer.size();
  while (p < end && *p) {
    std::wstring item(p);
    list.push_back(TextFromWide(item));
    p += item.size() + 1;
  }
  return list;
}

namespace {

Text RegistryText(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return "";
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || size > 65536) return "";
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
      ERROR_SUCCESS)
    return "";
  return TextFromWide(std::wstring(buffer.data()));
}

}  // namespace

DriverKeyTexts ReadDriverKey(const SetupApi& api, HDEVINFO set, SP_DEVINFO_DATA* device) {
  DriverKeyTexts texts;
  ScopedRegistryKey key(api.openDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ));
  if (!key) return texts;
  texts.description = RegistryText(key.Get(), L"DriverDesc");
  texts.version = RegistryText(key.Get(), L"DriverVersion");
  texts.date = RegistryText(key.Get(), L"DriverDate");
  texts.provider = RegistryText(key.Get(), L"ProviderName");
  return texts;
}

std::wstring InterfacePath(const SetupApi& api, HDEVINFO set, SP_DEVICE_INTERFACE_DATA* iface, SP_DEVINFO_DATA* device) {
  DWORD size = 0;
  api.getInterfaceDetail(set, iface, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) || size > 65536) return L"";
  std::vector<BYTE> buffer(size + sizeof(wchar_t), 0);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (device) device->cbSize = sizeof(SP_DEVINFO_DATA);
  if (!api.getInterfaceDetail(set, iface, detail, size, nullptr, device)) return L"";
  return std::wstring(detail->DevicePath);
}
