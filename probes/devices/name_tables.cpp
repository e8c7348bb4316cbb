#include "probes/devices/name_tables.h"

#include "base/md5.h"

Text MakeLookupKey(const Text& id) {
  if (RemoveAllBlanks(id).empty()) return "";
  return LookupKeyWithDigest(id, Md5Hex(kTableKeyText));
}

namespace {

Text ReadName(MachineFacts& facts, NameTable table, const Text& section, const Text& id) {
  return facts.NameTableValue(table, section, MakeLookupKey(id));
}

}  // namespace

Text LookupDeviceName(MachineFacts& facts, NameTable table, const Text& hardwareId, const Text& vendorId,
                      const Text& section) {
  Text name = ReadName(facts, table, section, hardwareId);
  if (!RemoveAllBlanks(name).empty()) return name;
  TextList parts = SplitText(hardwareId, "&");
  bool amd = UpperAscii(vendorId) == "1002";
  if (parts.size() >= 4) {
    if (amd) return name;
    name = ReadName(facts, table, section, parts[0] + "&" + parts[1] + "&" + parts[2]);
    if (RemoveAllBlanks(name).empty()) name = ReadName(facts, table, section, parts[0] + "&" + parts[1]);
  } else if (parts.size() == 3) {
    if (amd) return "";
    name = ReadName(facts, table, section, parts[0] + "&" + parts[1]);
  } else {
    return "";
  }
  return name;
}
