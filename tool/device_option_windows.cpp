// --device: the whole present device tree from the configuration manager,
// each device with its hardware IDs, name, class and maker, its setup class
// GUID, and whether it exposes a sensor-camera interface.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <cfgmgr32.h>

#include <vector>

#include "tool/device_sections.h"
#include "tool/id_database.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// KSCATEGORY_SENSOR_CAMERA (ks.h): the interface category of infrared and
// depth cameras such as Windows Hello face cameras. MinGW's headers lack it.
const GUID kSensorCameraCategory = {0x24e552d7, 0x6523, 0x47f7, {0xa6, 0x47, 0xd3, 0x46, 0x5b, 0xf1, 0xf5, 0xca}};

// The configuration manager's functions, loaded for this option only (an
// import would load them into every run of the tool).
struct ConfigManagerApi {
  ScopedModule module;
  decltype(&CM_Locate_DevNodeW) locateDevNode = nullptr;
  decltype(&CM_Get_Child) getChild = nullptr;
  decltype(&CM_Get_Sibling) getSibling = nullptr;
  decltype(&CM_Get_Device_IDW) getDeviceId = nullptr;
  decltype(&CM_Get_DevNode_Registry_PropertyW) getRegistryProperty = nullptr;
  // Optional: without it no device is marked as a sensor camera.
  decltype(&CM_Get_Device_Interface_List_SizeW) getInterfaceListSize = nullptr;
};

bool LoadConfigManagerApi(ConfigManagerApi& api) {
  api.module = LoadSystemLibrary(L"cfgmgr32.dll");
  if (!api.module) return false;
  HMODULE module = api.module.Get();
  api.locateDevNode = ProcedureCast<decltype(api.locateDevNode)>(GetProcAddress(module, "CM_Locate_DevNodeW"));
  api.getChild = ProcedureCast<decltype(api.getChild)>(GetProcAddress(module, "CM_Get_Child"));
  api.getSibling = ProcedureCast<decltype(api.getSibling)>(GetProcAddress(module, "CM_Get_Sibling"));
  api.getDeviceId = ProcedureCast<decltype(api.getDeviceId)>(GetProcAddress(module, "CM_Get_Device_IDW"));
  api.getRegistryProperty = ProcedureCast<decltype(api.getRegistryProperty)>(
      GetProcAddress(module, "CM_Get_DevNode_Registry_PropertyW"));
  api.getInterfaceListSize = ProcedureCast<decltype(api.getInterfaceListSize)>(
      GetProcAddress(module, "CM_Get_Device_Interface_List_SizeW"));
  if (api.locateDevNode && api.getChild && api.getSibling && api.getDeviceId && api.getRegistryProperty)
    return true;
  api = ConfigManagerApi();
  return false;
}

// A registry property of a device node as its raw UTF-16 characters
// (empty when missing), with room for the terminators.
std::vector<wchar_t> NodeProperty(const ConfigManagerApi& api, DEVINST node, ULONG property) {
  ULONG type = 0;
  ULONG size = 0;
  CONFIGRET result = api.getRegistryProperty(node, property, &type, nullptr, &size, 0);
  if ((result != CR_BUFFER_SMALL && result != CR_SUCCESS) || size == 0 || size > (1u << 20)) return {};
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (api.getRegistryProperty(node, property, &type, buffer.data(), &size, 0) != CR_SUCCESS)
    return {};
  return buffer;
}

Text NodeText(const ConfigManagerApi& api, DEVINST node, ULONG property) {
  std::vector<wchar_t> buffer = NodeProperty(api, node, property);
  return buffer.empty() ? "" : TextFromWide(std::wstring(buffer.data()));
}

TextList NodeTextList(const ConfigManagerApi& api, DEVINST node, ULONG property) {
  std::vector<wchar_t> buffer = NodeProperty(api, node, property);
  TextList list;
  const wchar_t* end = buffer.data() + buffer.size();
  for (const wchar_t* p = buffer.data(); p < end && *p; p += wcslen(p) + 1)
    list.push_back(TextFromWide(std::wstring(p)));
  return list;
}

// Whether present interfaces of the sensor-camera category exist: of one
// device (its instance ID), or of any device (nullptr). The size of an empty
// list is 1, its terminating NUL.
bool HasSensorCameraInterface(const ConfigManagerApi& api, wchar_t* deviceId) {
  if (!api.getInterfaceListSize) return false;
  GUID category = kSensorCameraCategory;
  ULONG length = 0;
  return api.getInterfaceListSize(&length, &category, deviceId, CM_GET_DEVICE_INTERFACE_LIST_PRESENT) ==
             CR_SUCCESS &&
         length > 1;
}

// `askSensorCamera`: some device has a sensor-camera interface, so each
// device is asked whether it is one (most machines have none and pay for
// one question only).
void ReadNode(const ConfigManagerApi& api, DEVINST node, DeviceNodeFacts& facts, int depth,
              bool askSensorCamera) {
  wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
  if (api.getDeviceId(node, id, MAX_DEVICE_ID_LEN, 0) == CR_SUCCESS) {
    facts.instanceId = TextFromWide(std::wstring(id));
    if (askSensorCamera && id[0]) facts.sensorCamera = HasSensorCameraInterface(api, id) ? 1 : 0;
  }
  facts.hardwareIds = NodeTextList(api, node, CM_DRP_HARDWAREID);
  facts.name = NodeText(api, node, CM_DRP_FRIENDLYNAME);
  if (facts.name.empty()) facts.name = NodeText(api, node, CM_DRP_DEVICEDESC);
  facts.deviceClass = NodeText(api, node, CM_DRP_CLASS);
  facts.manufacturer = NodeText(api, node, CM_DRP_MFG);
  facts.driver = NodeText(api, node, CM_DRP_SERVICE);
  facts.classGuid = NodeText(api, node, CM_DRP_CLASSGUID);
  // The tree is never deeper than a few dozen levels; a deeper one is cut.
  if (depth >= 64) return;
  DEVINST child = 0;
  if (api.getChild(&child, node, 0) != CR_SUCCESS) return;
  for (int count = 0; count < 4096; ++count) {
    facts.children.emplace_back();
    ReadNode(api, child, facts.children.back(), depth + 1, askSensorCamera);
    DEVINST next = 0;
    if (api.getSibling(&next, child, 0) != CR_SUCCESS) break;
    child = next;
  }
}

// Vendor and device names from the ID lists, by each device's first
// hardware ID.
void NameFromLists(const IdDatabase& pci, const IdDatabase& usb, DeviceNodeFacts& node) {
  unsigned vendor = 0;
  int device = -1;
  char list = node.hardwareIds.empty() ? 0 : HardwareIdList(node.hardwareIds.front(), vendor, device);
  if (list) {
    const IdDatabase& ids = list == 'P' ? pci : usb;
    node.listVendorName = TextFromUtf8(IdVendorName(ids, vendor));
    if (device >= 0)
      node.listDeviceName = TextFromUtf8(IdDeviceName(ids, vendor, static_cast<unsigned>(device)));
  }
  for (DeviceNodeFacts& child : node.children) NameFromLists(pci, usb, child);
}

}  // namespace

int RunDeviceOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  std::vector<DeviceNodeFacts> top;
  ConfigManagerApi api;
  DEVINST root = 0;
  if (!LoadConfigManagerApi(api)) {
    AddYamlError(writer, "cfgmgr32.dll could not be loaded");
  } else if (api.locateDevNode(&root, nullptr, CM_LOCATE_DEVNODE_NORMAL) == CR_SUCCESS) {
    top.emplace_back();
    ReadNode(api, root, top.back(), 0, HasSensorCameraInterface(api, nullptr));
    IdDatabase pci = MakeIdDatabase(ReadToolFolderFile("pci.ids"));
    IdDatabase usb = MakeIdDatabase(ReadToolFolderFile("usb.ids"));
    NameFromLists(pci, usb, top.back());
  } else {
    AddYamlError(writer, "CM_Locate_DevNodeW failed");
  }
  AddDeviceTreeSection(writer.root, top);
  return 0;
}
