// Which firmware field texts are templates: the texts measured on real
// machines' SMBIOS tables (docs/data.md, "Firmware templates").
#include "probes/platform/firmware_fields.h"

#include <cctype>

namespace {

// Whole texts that are no name in any field.
const char* const kAnyTemplates[] = {
    "Not Applicable", "Not Available", "Not Defined", "Not Present", "Not Set", "(null)", "None",
    "N/A", "NA", "Undefined", "Unknown", "Unknow", "Uknown", "Empty", "[Empty]", "Default string",
    "Default_String", "$(DEFAULT_STRING)", "Default", "To be filled by O.E.M.",
    "To be filled by O.E.M", "To be filled by OEM", "TBD by OEM", "TBD", "O.E.M.", "O.E.M", "OEM",
    "OEM_MB", "By O.E.M", "0123456789", "1234567890", "123456789", "INVALID", "NO DIMM", "XXXXX",
    "xxxxxxxx", "NULL", "<BAD INDEX>",
};

// Phrases that make any field a template wherever they stand.
const char* const kAnyPhrases[] = {"to be filled", "default string", "filled by o.e.m", "tbd by oem"};

const char* const kMakerTemplates[] = {
    "System manufacturer", "System Manufacter", "SYSTEM_MANUFACTURER",
    "SmbiosType1_SystemManufacturer", "SmbiosType2_BoardManufacturer", "Type1Manufacturer",
    "Type2Manufacturer", "Base Board Manufacturer", "Board Manufacturer", "Board Vendor",
    "Board Vendor Name", "Chassis Manufacture", "Chassis Manufacturer", "OEM Chassis Manufacturer",
    "Manufacturer", "Notebook", "Standard", "Mainboard", "Main Board", "Unidentified System",
    "White Brand Product", "No Enclosure", "None Provided",
};

const char* const kProductTemplates[] = {
    "System Product Name", "SYSTEM_PRODUCT_NAME", "System Name", "Product Name", "Product",
    "All Series", "MotherBoard Series", "Base Board Product Name", "Board Product Name",
    "Type2ProjectName", "Mainboard", "Main Board", "Unknown Product", "Lenovo Product",
    "System Version",
};

const char* const kSerialTemplates[] = {
    "System Serial Number", "Base Board Serial Number", "Chassis Serial Number", "Serial Number",
    "No Asset Information", "MB serial number",
};

const char* const kMemoryMakerTemplates[] = {
    "ABCD", "MKF_SMBIOS_TYPE17_MANUFACTURER", "Unknown (0)", "Unknown (ff)", "JEDEC ID:00 00",
    "Manufacturer",
};

const char* const kMemoryPartTemplates[] = {"NOT AVAILABLE", "123456789012345678"};

template <size_t N>
bool IsOneOf(const Text& text, const char* const (&list)[N]) {
  for (const char* entry : list)
    if (EqualsIgnoreCase(text, entry)) return true;
  return false;
}

bool IsAsciiAlnum(unsigned char c) { return std::isalnum(c) != 0; }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool HasLetterOrDigit(const Text& text) {
  for (unsigned char c : text)
    if (IsAsciiAlnum(c) || c >= 0x80) return true;
  return false;
}

bool AllDigits(const Text& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// Every character of the text (blanks and a leading "0x" left out) is `c`,
// case ignored.
bool AllOf(const Text& text, char c) {
  Text t = RemoveAllBlanks(text);
  if (t.size() > 2 && (t.compare(0, 2, "0x") == 0 || t.compare(0, 2, "0X") == 0)) t = t.substr(2);
  if (t.empty()) return false;
  for (char x : t)
    if (std::toupper(static_cast<unsigned char>(x)) != c) return false;
  return true;
}

bool StartsWithIgnoringCase(const Text& text, const Text& prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsIgnoringCase(const Text& text, const Text& what) { return FindText(text, what, 1, true) > 0; }

// `word` followed only by digits ("PartNum0", "SerNum12"); with `anyPrefix`,
// the word may also follow a run of letters, digits and underscores
// ("A1_Manufacturer0", "ChannelA_Dimm0_Manufacturer").
bool IsNumberedWord(const Text& text, const Text& word, bool anyPrefix) {
  if (text.find(' ') != Text::npos) return false;
  Text upper = UpperAscii(text);
  Text w = UpperAscii(word);
  size_t at = anyPrefix ? upper.rfind(w) : (StartsWithIgnoringCase(text, word) ? 0 : Text::npos);
  if (at == Text::npos) return false;
  for (size_t i = 0; i < at; ++i)
    if (!IsAsciiAlnum(static_cast<unsigned char>(upper[i])) && upper[i] != '_') return false;
  for (size_t i = at + w.size(); i < upper.size(); ++i)
    if (!IsAsciiDigit(static_cast<unsigned char>(upper[i])) && upper[i] != '_') return false;
  return true;
}

// Eight or more digits each one above the one before ("12345678").
bool HasAscendingRun(const Text& text) {
  int run = 1;
  for (size_t i = 1; i < text.size(); ++i) {
    if (IsAsciiDigit(text[i]) && IsAsciiDigit(text[i - 1]) && text[i] == text[i - 1] + 1) {
      if (++run >= 8) return true;
    } else {
      run = 1;
    }
  }
  return false;
}

// One character making up `share` of a text of at least `minLength`.
bool MostlyOneCharacter(const Text& text, size_t minLength, double share) {
  if (text.size() < minLength) return false;
  int counts[256] = {0};
  for (unsigned char c : text) ++counts[std::toupper(c)];
  for (int count : counts)
    if (count >= share * static_cast<double>(text.size())) return true;
  return false;
}

bool IsMakerTemplate(const Text& t) {
  if (IsOneOf(t, kMakerTemplates)) return true;
  if (StartsWithIgnoringCase(t, "Type2 - ") || StartsWithIgnoringCase(t, "SmbiosType")) return true;
  return AllOf(t, '0');
}

bool IsProductTemplate(const Text& t) {
  return IsOneOf(t, kProductTemplates) || ContainsIgnoringCase(t, "1234567890");
}

bool IsSerialTemplate(const Text& t) {
  if (IsOneOf(t, kSerialTemplates) || IsNumberedWord(t, "SerNum", false)) return true;
  if (AllOf(t, '0') || AllOf(t, 'F') || AllOf(t, 'X')) return true;
  Text compact = RemoveAllBlanks(t);
  return HasAscendingRun(compact) || MostlyOneCharacter(compact, 8, 0.8);
}

bool IsMemoryMakerTemplate(const Text& t) {
  if (IsOneOf(t, kMemoryMakerTemplates)) return true;
  if (IsNumberedWord(t, "Manufacturer", true) || IsNumberedWord(t, "AssetTagNum", true)) return true;
  if (StartsWithIgnoringCase(t, "Mfg ") && AllDigits(t.substr(4))) return true;
  if (AllOf(t, '0') || AllOf(t, 'F')) return true;
  if (t.size() <= 2 && AllDigits(t)) return true;
  return t.size() == 1 && std::isalpha(static_cast<unsigned char>(t[0]));
}

bool IsMemoryPartTemplate(const Text& t) {
  if (IsOneOf(t, kMemoryPartTemplates)) return true;
  if (IsNumberedWord(t, "PartNum", false) || IsNumberedWord(t, "ModulePartNumber", false) ||
      IsNumberedWord(t, "_PartNumber", true) || IsNumberedWord(t, "SODIMM", false))
    return true;
  if (StartsWithIgnoringCase(t, "0123456789012345")) return true;
  if (AllOf(t, '0') || AllOf(t, 'F')) return true;
  if (t.size() <= 2 && AllDigits(t)) return true;
  // One character six or more times and nothing else.
  Text compact = RemoveAllBlanks(t);
  return compact.size() >= 6 && MostlyOneCharacter(compact, 6, 1.0);
}

}  // namespace

Text CleanFieldText(const Text& value) {
  Text spaced;
  spaced.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80 && i + 1 < value.size()) {
      // A double-byte character; the ideographic blank counts as a blank.
      if (c == 0xA1 && static_cast<unsigned char>(value[i + 1]) == 0xA1) spaced += ' ';
      else spaced.append(value, i, 2);
      ++i;
    } else {
      spaced += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    }
  }
  Text clean;
  for (char c : spaced) {
    if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
    clean += c;
  }
  if (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean;
}

bool IsAbsentField(const Text& value, FieldKind kind) {
  const Text t = CleanFieldText(value);
  if (t.empty() || !HasLetterOrDigit(t)) return true;
  if (IsOneOf(t, kAnyTemplates)) return true;
  for (const char* phrase : kAnyPhrases)
    if (ContainsIgnoringCase(t, phrase)) return true;
  switch (kind) {
    case FieldKind::kAny: return false;
    case FieldKind::kMaker: return IsMakerTemplate(t);
    case FieldKind::kProduct: return IsProductTemplate(t);
    case FieldKind::kSerial: return IsSerialTemplate(t);
    case FieldKind::kMemoryMaker: return IsMemoryMakerTemplate(t);
    case FieldKind::kMemoryPart: return IsMemoryPartTemplate(t);
  }
  return false;
}

Text WithoutToolNull(const Text& value) { return value == "NULL" ? Text() : value; }
