/*
 * Builds masked lookup keys from hardware IDs and reads device names from a machine's name tables,
 * retrying shortened forms of the ID when the full one has no entry.
 */
#include "probes/devices/name_tables.h"

#include "base/md5.h"

Text MakeLookupKey(const Text& id) {
  // An all-blank ID gets no key, so it can never match a table entry.
  if (RemoveAllBlanks(id).empty()) return "";
  return LookupKeyWithDigest(id, Md5Hex(kTableKeyText));
}

namespace {

Text ReadName(MachineFacts& facts, NameTable table, const Text& section, const Text& id) {
  // Each form of the ID is turned into its own key, so every fallback below is a separate table
  // read.
  return facts.NameTableValue(table, section, MakeLookupKey(id));
}

}  // namespace

Text LookupDeviceName(MachineFacts& facts, NameTable table, const Text& hardwareId, const Text& vendorId,
                      const Text& section) {
  Text name = ReadName(facts, table, section, hardwareId);
  // A name of blanks only counts as missing, here and in each fallback below.
  if (!RemoveAllBlanks(name).empty()) return name;
  TextList parts = SplitText(hardwareId, "&");
  // Only vendor 1002 takes the device-and-revision path; e.g. vendor "1022" goes to the shortened
  // forms instead.
  const bool amd = UpperAscii(vendorId) == "1002";
  if (amd) {
    // AMD names its products by device and revision: PCI\VEN_1002&DEV_xxxx&REV_xx,
    // then the device's name under any revision where AMD gives all its
    // revisions one name; no other shortened forms.
    if (parts.size() < 2 || parts[1].compare(0, 4, "DEV_") != 0) return "";
    // Only the first REV_ part is tried; on a miss the loop stops and the any-revision key is
    // read.
    for (size_t i = 2; i < parts.size(); ++i)
      if (parts[i].compare(0, 4, "REV_") == 0) {
        name = ReadName(facts, table, section, parts[0] + "&" + parts[1] + "&" + parts[i]);
        if (!RemoveAllBlanks(name).empty()) return name;
        break;
      }
    return ReadName(facts, table, section, parts[0] + "&" + parts[1] + "&" + kAnyRevision);
  }
  // A four-part ID tries its first three parts, then two; a three-part ID tries two; a two-part or
  // shorter ID stops after the full lookup.
  if (parts.size() >= 4) {
    name = ReadName(facts, table, section, parts[0] + "&" + parts[1] + "&" + parts[2]);
    if (RemoveAllBlanks(name).empty()) name = ReadName(facts, table, section, parts[0] + "&" + parts[1]);
  } else if (parts.size() == 3) {
    name = ReadName(facts, table, section, parts[0] + "&" + parts[1]);
  } else {
    return "";
  }
  return name;
}
