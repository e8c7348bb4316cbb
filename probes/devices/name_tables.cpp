#include "probes/devices/name_tables.h"

#include "data/embedded.h"
#include "base/md5.h"
#include "probes/devices/table_files.h"

Text ToolFolder(const Text& toolPath) {
  Text path = toolPath;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  size_t last = path.rfind('\\');
  return last == Text::npos ? "" : path.substr(0, last + 1);
}

Text DisplayTablePath(const Text& toolPath) { return ToolFolder(toolPath) + "\\GraphicsLoad.dll"; }
Text NetworkTablePath(const Text& toolPath) { return ToolFolder(toolPath) + "\\NetworkLoad.dll"; }

void WriteDisplayNameTable(const Text& toolPath) {
  WriteWholeFile(DisplayTablePath(toolPath), kx_graphics_load_text());
}

void WriteNetworkNameTable(const Text& toolPath) {
  WriteWholeFile(NetworkTablePath(toolPath), kx_network_load_text());
}

Text MakeLookupKey(const Text& id) {
  if (RemoveAllBlanks(id).empty()) return "";
  return LookupKeyWithDigest(id, Md5Hex(kTableKeyText));
}

namespace {

Text ReadName(const Text& tablePath, const Text& section, const Text& id) {
  return ReadIniText(tablePath, section, MakeLookupKey(id));
}

}  // namespace

Text LookupDeviceName(const Text& hardwareId, const Text& tablePath, const Text& vendorId,
                      const Text& section) {
  Text name = ReadName(tablePath, section, hardwareId);
  if (!RemoveAllBlanks(name).empty()) return name;
  TextList parts = SplitText(hardwareId, "&");
  bool amd = UpperAscii(vendorId) == "1002";
  if (parts.size() >= 4) {
    if (amd) return name;
    name = ReadName(tablePath, section, parts[0] + "&" + parts[1] + "&" + parts[2]);
    if (RemoveAllBlanks(name).empty()) name = ReadName(tablePath, section, parts[0] + "&" + parts[1]);
  } else if (parts.size() == 3) {
    if (amd) return "";
    name = ReadName(tablePath, section, parts[0] + "&" + parts[1]);
  } else {
    return "";
  }
  return name;
}
