// --battery: the power source, the charge state, and each battery's model,
// maker and capacities through the battery device interface.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <batclass.h>
#include <winioctl.h>

#include <cstdio>
#include <vector>

#include "tool/device_sections.h"
#include "tool/options.h"

namespace {

// GUID_DEVCLASS_BATTERY {72631e54-78a4-11d0-bcf7-00aa00b7b32a}, which is
// also the batteries' interface class.
const GUID kBatteryClass = {0x72631e54, 0x78a4, 0x11d0, {0xbc, 0xf7, 0x00, 0xaa, 0x00, 0xb7, 0xb3, 0x2a}};

Text QueryBatteryText(HANDLE h, BATTERY_QUERY_INFORMATION query, BATTERY_QUERY_INFORMATION_LEVEL level) {
  query.InformationLevel = level;
  wchar_t buffer[256] = {};
  DWORD returned = 0;
  if (!DeviceIoControl(h, IOCTL_BATTERY_QUERY_INFORMATION, &query, sizeof query, buffer,
                       sizeof buffer - sizeof(wchar_t), &returned, nullptr))
    return "";
  Text text = TextFromWide(buffer, wcsnlen(buffer, 255));
  size_t b = text.find_first_not_of(' ');
  size_t e = text.find_last_not_of(' ');
  return b == Text::npos ? "" : text.substr(b, e - b + 1);
}

bool ReadBattery(HANDLE h, BatteryFacts& b) {
  BATTERY_QUERY_INFORMATION query = {};
  DWORD wait = 0;
  DWORD returned = 0;
  if (!DeviceIoControl(h, IOCTL_BATTERY_QUERY_TAG, &wait, sizeof wait, &query.BatteryTag,
                       sizeof query.BatteryTag, &returned, nullptr) ||
      query.BatteryTag == 0)
    return false;
  query.InformationLevel = BatteryInformation;
  BATTERY_INFORMATION info = {};
  if (DeviceIoControl(h, IOCTL_BATTERY_QUERY_INFORMATION, &query, sizeof query, &info, sizeof info,
                      &returned, nullptr)) {
    b.hasInformation = 1;
    b.relativeCapacity = (info.Capabilities & BATTERY_CAPACITY_RELATIVE) ? 1 : 0;
    b.designedCapacity = info.DesignedCapacity;
    b.fullChargedCapacity = info.FullChargedCapacity;
    b.cycleCount = info.CycleCount;
    for (int i = 0; i < 4 && info.Chemistry[i]; ++i)
      if (info.Chemistry[i] >= 0x20 && info.Chemistry[i] < 0x7F) b.chemistry += static_cast<char>(info.Chemistry[i]);
  }
  b.name = QueryBatteryText(h, query, BatteryDeviceName);
  b.manufacturer = QueryBatteryText(h, query, BatteryManufactureName);
  b.serialNumber = QueryBatteryText(h, query, BatterySerialNumber);
  query.InformationLevel = BatteryManufactureDate;
  BATTERY_MANUFACTURE_DATE date = {};
  if (DeviceIoControl(h, IOCTL_BATTERY_QUERY_INFORMATION, &query, sizeof query, &date, sizeof date,
                      &returned, nullptr) &&
      date.Year) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.Year, date.Month, date.Day);
    b.manufactureDate = text;
  }
  BATTERY_WAIT_STATUS waitStatus = {};
  waitStatus.BatteryTag = query.BatteryTag;
  BATTERY_STATUS status = {};
  if (DeviceIoControl(h, IOCTL_BATTERY_QUERY_STATUS, &waitStatus, sizeof waitStatus, &status,
                      sizeof status, &returned, nullptr)) {
    b.hasStatus = 1;
    b.powerState = status.PowerState;
    b.capacity = status.Capacity;
    b.voltage = status.Voltage;
    b.rate = status.Rate;
  }
  return true;
}

void CollectBatteries(std::vector<BatteryFacts>& batteries) {
  SetupApi api;
  if (!LoadSetupApi(api)) return;
  DeviceInfoSet devices(api,
                        api.getClassDevs(&kBatteryClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (!devices.Valid()) return;
  HDEVINFO set = devices.Get();
  for (DWORD index = 0; index < 16; ++index) {
    SP_DEVICE_INTERFACE_DATA iface = {};
    iface.cbSize = sizeof iface;
    if (!api.enumDeviceInterfaces(set, nullptr, &kBatteryClass, index, &iface)) break;
    std::wstring path = InterfacePath(api, set, &iface, nullptr);
    if (path.empty()) continue;
    ScopedHandle h(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h)
      h.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) continue;
    BatteryFacts b;
    b.path = TextFromWide(path);
    if (ReadBattery(h.Get(), b)) batteries.push_back(b);
  }
}

}  // namespace

int RunBatteryOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  PowerFacts power;
  SYSTEM_POWER_STATUS status = {};
  if (GetSystemPowerStatus(&status)) {
    power.read = 1;
    power.acLineStatus = status.ACLineStatus;
    power.batteryFlag = status.BatteryFlag;
    power.batteryLifePercent = status.BatteryLifePercent;
  } else {
    AddYamlError(writer, "GetSystemPowerStatus failed");
  }
  std::vector<BatteryFacts> batteries;
  CollectBatteries(batteries);
  AddBatterySection(writer.root, power, batteries);
  return 0;
}
