// --device: the whole present device tree from the configuration manager,
// each device with its hardware IDs, name, class and maker.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <cfgmgr32.h>

#include <vector>

#include "tool/device_sections.h"
#include "tool/id_database.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// A registry property of a device node as its raw UTF-16 characters
// (empty when missing), with room for the terminators.
std::vector<wchar_t> NodeProperty(DEVINST node, ULONG property) {
  ULONG type = 0;
  ULONG size = 0;
  CONFIGRET result = CM_Get_DevNode_Registry_PropertyW(node, property, &type, nullptr, &size, 0);
  if ((result != CR_BUFFER_SMALL && result != CR_SUCCESS) || size == 0 || size > (1u << 20)) return {};
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (CM_Get_DevNode_Registry_PropertyW(node, property, &type, buffer.data(), &size, 0) != CR_SUCCESS)
    return {};
  return buffer;
}

Text NodeText(DEVINST node, ULONG property) {
  std::vector<wchar_t> buffer = NodeProperty(node, property);
  return buffer.empty() ? "" : WideToAnsiText(std::wstring(buffer.data()));
}

TextList NodeTextList(DEVINST node, ULONG property) {
  std::vector<wchar_t> buffer = NodeProperty(node, property);
  TextList list;
  const wchar_t* end = buffer.data() + buffer.size();
  for (const wchar_t* p = buffer.data(); p < end && *p; p += wcslen(p) + 1)
    list.push_back(WideToAnsiText(std::wstring(p)));
  return list;
}

void ReadNode(DEVINST node, DeviceNodeFacts& facts, int depth) {
  wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
  if (CM_Get_Device_IDW(node, id, MAX_DEVICE_ID_LEN, 0) == CR_SUCCESS)
    facts.instanceId = WideToAnsiText(std::wstring(id));
  facts.hardwareIds = NodeTextList(node, CM_DRP_HARDWAREID);
  facts.name = NodeText(node, CM_DRP_FRIENDLYNAME);
  if (facts.name.empty()) facts.name = NodeText(node, CM_DRP_DEVICEDESC);
  facts.deviceClass = NodeText(node, CM_DRP_CLASS);
  facts.manufacturer = NodeText(node, CM_DRP_MFG);
  facts.driver = NodeText(node, CM_DRP_SERVICE);
  // The tree is never deeper than a few dozen levels; a deeper one is cut.
  if (depth >= 64) return;
  DEVINST child = 0;
  if (CM_Get_Child(&child, node, 0) != CR_SUCCESS) return;
  for (int count = 0; count < 4096; ++count) {
    facts.children.emplace_back();
    ReadNode(child, facts.children.back(), depth + 1);
    DEVINST next = 0;
    if (CM_Get_Sibling(&next, child, 0) != CR_SUCCESS) break;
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
    node.listVendorName = Utf8ToAnsiText(IdVendorName(ids, vendor));
    if (device >= 0)
      node.listDeviceName = Utf8ToAnsiText(IdDeviceName(ids, vendor, static_cast<unsigned>(device)));
  }
  for (DeviceNodeFacts& child : node.children) NameFromLists(pci, usb, child);
}

}  // namespace

int RunDeviceOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  std::vector<DeviceNodeFacts> top;
  DEVINST root = 0;
  if (CM_Locate_DevNodeW(&root, nullptr, CM_LOCATE_DEVNODE_NORMAL) == CR_SUCCESS) {
    top.emplace_back();
    ReadNode(root, top.back(), 0);
    IdDatabase pci = MakeIdDatabase(ReadToolFolderFile("pci.ids"));
    IdDatabase usb = MakeIdDatabase(ReadToolFolderFile("usb.ids"));
    NameFromLists(pci, usb, top.back());
  } else {
    AddYamlError(writer, "CM_Locate_DevNodeW failed");
  }
  AddDeviceTreeSection(writer.root, top);
  return 0;
}
