// System and board identity from the SMBIOS output, with registry fallbacks
// for the model and the maker.
#include "probes/platform/identity.h"

#include "base/tool_output_keys.h"
#include "probes/platform/firmware_fields.h"

using namespace tool_keys;

namespace {

const char* const kPlaceholderMakerNames[] = {
    "Default string",
    "To be filled by O.E.M.",
    "System manufacturer",
    "Base Board Product Name",
    "Unknown",
    "未知",
    "OEM",
    "System Product Name",
    "empty",
    "Unidentified System",
    "O.E.M",
    "Type2Manufacturer",
    "All Series",
    "未知厂家",
    "N/A",
    "NULL",
    "By O.E.M",
    "Unknow",
    "Notebook",
    "DEFAULT_STRING",
    "Default string be filled by O.E.M",
    "ITo be filled by O.E.M.",
    "Mainboard",
    "SmbiosType1_SystemManufacturer",
    "Modified by Pellam",
    "White Brand Product",
    "tQLrvbW1Y5Eu6BG",
    "Type2 - Board Vendor Name1",
    "Type2ProjectName",
    "SYSTEM_MANUFACTURER",
    "Main Board",
    "System Version",
};

const char* const kReferenceBoardNames[] = {
    "MAHOBAY",      "SHARKBAY", "Kabini CRB", "Emerald Lake 2", "Bantry CRB", "Tilapia CRB",
    "Emerald Lake", "INVALID",  "BIQY0",      "Armorhead CRB",  "SKYBAY",
};

// The text after the first occurrence of a table's name up to the next
// "Table:" (both found ignoring case).
Text SystemBlock(const Text& smbios) { return TextBetween(smbios, kSystemInformation, NodeMarker(kSmbiosTableRow)); }
Text BoardBlock(const Text& smbios) { return TextBetween(smbios, kBaseBoardInformation, NodeMarker(kSmbiosTableRow)); }

// A field of the system or board table; the tool's "NULL" (no string in the
// table) reads as blank, so that the registry and the fallback words apply.
Text Field(const Text& block, ToolKey key) { return WithoutToolNull(ToolValue(block, key)); }

bool ContainsLenovo(const Text& maker) { return FindText(maker, "LENOVO", 1, true) > 0; }

// The first value of the pair, or the second when the first is blank.
Text RegistryTextWithFallback(MachineFacts& facts, const Text& firstPath, const Text& secondPath) {
  Text first = RegistryText(facts, firstPath);
  if (!TrimBlanks(first).empty()) return first;
  return RegistryText(facts, secondPath);
}

}  // namespace

Text ReadSmbiosOutput(MachineFacts& facts) { return CleanSmbiosOutput(facts.ToolOutput(" --smbios")); }

Text CleanSmbiosOutput(const Text& toolOutput) {
  Text output = UnquoteToolText(toolOutput);
  return ReplaceText(output, Text(14, ' '), "");
}

Text ComputerModel(const Text& smbios) {
  Text system = SystemBlock(smbios);
  if (ContainsLenovo(Field(BoardBlock(smbios), kSmbiosManufacturer)))
    return Field(system, kSmbiosVersion) + " [" + Field(system, kSmbiosProductName) + "]";
  return Field(system, kSmbiosProductName);
}

Text ComputerModelFromRegistry(MachineFacts& facts) {
  return RegistryTextWithFallback(facts,
      "SYSTEM\\CurrentControlSet\\Control\\SystemInformation\\SystemProductName",
      "HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemProductName");
}

Text BoardModel(const Text& smbios) {
  Text board = BoardBlock(smbios);
  Text product = Field(board, kSmbiosProductName);
  if (ContainsLenovo(Field(board, kSmbiosManufacturer)) && IsReferenceBoardName(product))
    return Field(SystemBlock(smbios), kSmbiosVersion) + " [" + product + "]";
  return product;
}

Text SystemMaker(const Text& smbios) {
  Text systemMaker = Field(SystemBlock(smbios), kSmbiosManufacturer);
  if (IsUsableMakerName(systemMaker)) return systemMaker;
  Text boardMaker = Field(BoardBlock(smbios), kSmbiosManufacturer);
  return boardMaker.empty() ? systemMaker : boardMaker;
}

Text SystemMakerFromRegistry(MachineFacts& facts) {
  return RegistryTextWithFallback(facts,
      "SYSTEM\\CurrentControlSet\\Control\\SystemInformation\\SystemManufacturer",
      "HARDWARE\\DESCRIPTION\\System\\BIOS\\SystemManufacturer");
}

Text SystemSerial(const Text& smbios) { return Field(SystemBlock(smbios), kSmbiosSerialNumber); }

Text BoardSerial(const Text& smbios) { return Field(BoardBlock(smbios), kSmbiosSerialNumber); }

bool IsUsableMakerName(const Text& name) {
  if (RemoveAllBlanks(name).empty()) return false;
  for (const char* placeholder : kPlaceholderMakerNames)
    if (EqualsIgnoreCase(name, placeholder)) return false;
  return true;
}

bool IsReferenceBoardName(const Text& name) {
  for (const char* reference : kReferenceBoardNames)
    if (EqualsIgnoreCase(name, reference)) return true;
  return false;
}
