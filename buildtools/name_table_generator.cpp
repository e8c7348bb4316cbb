#include "buildtools/name_table_generator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "base/lookup_key.h"

namespace {

// ---- words -----------------------------------------------------------------

bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         static_cast<unsigned char>(c) >= 0x80;
}

Text Lower(const Text& text) {
  Text out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Lower-case words of a name: runs of letters and digits.
std::set<Text> WordsOf(const Text& name) {
  std::set<Text> words;
  Text word;
  for (char c : name) {
    if (IsWordChar(c)) {
      word += c;
    } else if (!word.empty()) {
      words.insert(Lower(word));
      word.clear();
    }
  }
  if (!word.empty()) words.insert(Lower(word));
  return words;
}

bool HasAnyWord(const std::set<Text>& words, const std::set<Text>& wanted) {
  for (const Text& w : wanted)
    if (words.count(w)) return true;
  return false;
}

bool HasAnyPhrase(const Text& name, const std::vector<Text>& phrases) {
  Text lower = Lower(name);
  for (const Text& p : phrases)
    if (lower.find(p) != Text::npos) return true;
  return false;
}

Text CollapseBlanks(const Text& text) {
  Text out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The text inside the last [...] group, and the name without any group.
Text LastBracket(const Text& name) {
  size_t close = name.rfind(']');
  if (close == Text::npos) return "";
  size_t open = name.rfind('[', close);
  if (open == Text::npos) return "";
  return CollapseBlanks(name.substr(open + 1, close - open - 1));
}

Text WithoutBrackets(const Text& name) {
  Text out;
  int depth = 0;
  for (char c : name) {
    if (c == '[') ++depth;
    else if (c == ']' && depth > 0) --depth;
    else if (depth == 0) out += c;
  }
  return CollapseBlanks(out);
}

Text ReplaceAll(Text text, const Text& from, const Text& to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != Text::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::vector<Text> SpaceWords(const Text& name) {
  std::vector<Text> words;
  Text word;
  for (char c : name) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool HasDigit(const Text& word) {
  for (char c : word)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// ---- code names ------------------------------------------------------------

// Words of a platform code name: "Alder Lake-P", "Comet Lake PCH-LP",
// "Cannon Point-LP", "Harrison Peak", "Titan Ridge", "GT2"...
bool IsPlatformWord(const Text& word) {
  Text lower = Lower(word);
  if (lower.find("lake") != Text::npos) return true;  // "Lake-P", "AlderLake-S", "CoffeeLake"
  Text stem = lower.substr(0, lower.find('-'));        // "Point-LP"
  for (const char* part : {"point", "peak", "ridge", "trail", "bay", "creek", "pass", "falls"})
    if (stem == part) return true;
  if (lower == "pch" || lower.compare(0, 4, "pch-") == 0 || lower == "cnvi" || lower == "cnvi:") return true;
  // Graphics tiers: GT1, GT2, GT3e.
  return lower.size() >= 3 && lower.compare(0, 2, "gt") == 0 && lower[2] >= '0' && lower[2] <= '9';
}

// A word that tells a model apart: it holds a digit and is not an ordinal
// ("3rd"), a Wi-Fi standard ("802.11ax") or a counter ("(7)").
bool IsModelWord(const Text& word) {
  if (!HasDigit(word)) return false;
  Text lower = Lower(word);
  if (lower.find("802.11") != Text::npos) return false;
  if (lower.front() == '(' && lower.back() == ')') return false;
  size_t digits = 0;
  while (digits < lower.size() && lower[digits] >= '0' && lower[digits] <= '9') ++digits;
  Text rest = lower.substr(digits);
  if (digits > 0 && (rest == "st" || rest == "nd" || rest == "rd" || rest == "th")) return false;
  return true;
}

// True when the name is a platform code name with generic words only
// ("Alder Lake-P PCH CNVi WiFi", "Comet Lake PCH-LP CNVi WiFi"): it has
// code-name words and nothing that names a model.
bool IsPlatformCodeNameOnly(const Text& name) {
  std::vector<Text> words = SpaceWords(name);
  bool platform = false;
  for (size_t i = 0; i < words.size(); ++i) {
    if (IsPlatformWord(words[i])) {
      platform = true;
    } else if (IsModelWord(words[i]) && !(i + 1 < words.size() && IsPlatformWord(words[i + 1]))) {
      return false;
    }
  }
  return platform;
}

bool HasGraphicsProductWord(const Text& name) {
  static const std::set<Text> words = {
      "geforce", "quadro", "rtx", "gtx", "titan", "tesla", "nvs", "riva", "vanta", "grid",
      "radeon", "firepro", "firegl", "firemv", "firestream", "instinct", "rage", "mobility",
      "iris", "uhd", "arc", "gma"};
  return HasAnyWord(WordsOf(name), words) ||
         HasAnyPhrase(name, {"hd graphics", "graphics media accelerator", "extreme graphics",
                             "intel graphics", "all-in-wonder"});
}

// Intel names the product after the platform ("Raptor Lake-S UHD Graphics",
// "Crystal Well Integrated Iris Pro Graphics 5200"): the product alone.
Text IntelGraphicsProduct(const Text& name) {
  size_t best = Text::npos;
  for (const char* brand : {"Iris", "UHD", "HD Graphics", "Arc", "GMA", "Graphics Media Accelerator"}) {
    size_t at = name.find(brand);
    while (at != Text::npos && at > 0 && name[at - 1] != ' ') at = name.find(brand, at + 1);
    if (at != Text::npos && at < best) best = at;
  }
  return best == Text::npos ? name : name.substr(best);
}

// Intel and Killer Wi-Fi names as their drivers write them: "Dual Band Wi-Fi
// 6(802.11ax) AX201 160MHz 2x2" is "Wi-Fi 6 AX201 160MHz", "Dual Band Wi-Fi
// 5(802.11ac) Wireless-AC 9560 160MHz 2x2" is "Wireless-AC 9560 160MHz".
Text WirelessName(Text name) {
  name = ReplaceAll(name, "(R)", "");
  name = ReplaceAll(name, "(TM)", "");
  name = ReplaceAll(name, "*", "");
  name = ReplaceAll(name, "Wi-Fi E(", "Wi-Fi 6(");  // pci.ids' AX203
  for (const char* standard : {"(802.11ax)", "(802.11ac)", "(802.11be)", "(802.11n)"})
    name = ReplaceAll(name, standard, " ");
  name = ReplaceAll(name, "WiFi 6", "Wi-Fi 6");
  name = ReplaceAll(name, "WiFi 7", "Wi-Fi 7");
  for (const char* band : {"Simultaneous Dual Band(Double Connect) Wi-Fi", "Dual Band Wi-Fi",
                           "Single Band Wi-Fi"})
    if (name.compare(0, std::char_traits<char>::length(band), band) == 0)
      name = name.substr(std::char_traits<char>::length(band) - 5);
  name = CollapseBlanks(name);
  if (name.compare(0, 20, "Wi-Fi 5 Wireless-AC ") == 0) name = name.substr(8);
  for (const char* streams : {" 2x2", " 1x1"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, streams) == 0) name.resize(name.size() - 4);
  // "Wi-Fi 6 Killer AX1650i" is Killer's "Wi-Fi 6 AX1650i".
  size_t killer = name.find("Killer ");
  if (killer != Text::npos && killer > 0) name = name.substr(0, killer) + name.substr(killer + 7);
  return CollapseBlanks(name);
}

// ---- which devices ---------------------------------------------------------

const std::set<Text>& DisplayWords() {
  static const std::set<Text> words = {
      "graphics", "geforce", "quadro", "radeon", "firepro", "firegl", "firemv", "firestream",
      "instinct", "tesla", "nvs", "riva", "vanta", "rtx", "gtx", "iris", "uhd",
      "gma", "arc", "vga", "svga", "display", "gpu", "rage", "mach64", "mobility", "wonder",
      "millennium", "mystique", "parhelia", "mga", "voodoo", "voodoo2", "voodoo3", "banshee",
      "velocity", "savage", "virge", "trio32", "trio64", "unichrome", "chrome9", "qxl",
      "volari", "permedia", "glint", "magicgraph", "cyberblade", "laguna", "video"};
  return words;
}

const std::set<Text>& NetworkWords() {
  static const std::set<Text> words = {
      "ethernet", "gigabit", "gbe", "network", "wireless", "wifi", "wlan", "802", "infiniband",
      "connectx", "netxtreme", "centrino", "nic", "lan", "10gbe", "25gbe", "40gbe", "100gbe",
      "etherexpress", "wimax", "tigon", "yukon", "killer", "fddi"};
  return words;
}

// Functions of graphics and network chips that are not adapters themselves.
const std::set<Text>& ExcludedWords() {
  static const std::set<Text> words = {
      "audio", "usb", "smbus", "sata", "ide", "uart", "serial", "i2c", "theater", "theatre",
      "capture", "tuner", "decoder", "encoder", "thermal", "ucsi", "modem", "bluetooth", "raid",
      "storage", "iscsi", "fcoe", "reader", "camera", "sd", "mmc", "ipmi", "bmc", "ehci", "ohci",
      "xhci", "nvme", "ahci", "gpio", "spi", "sensor", "dma", "switch", "tv", "conferencing"};
  return words;
}

bool HasDisplayWord(const Text& name) {
  return HasAnyWord(WordsOf(name), DisplayWords()) ||
         HasAnyPhrase(name, {"gd 54", "cl-gd", "all-in-wonder"});
}

// Subsystem names are often board or laptop models ("Vostro 3470", "onboard
// VGA"); only graphics brand words make them a product name.
bool HasGraphicsBrandWord(const Text& name) {
  static const std::set<Text> words = {
      "graphics", "geforce", "quadro", "radeon", "firepro", "firegl", "firemv", "instinct",
      "tesla", "nvs", "rtx", "gtx", "iris", "uhd", "arc", "mobility", "titan"};
  return HasAnyWord(WordsOf(name), words);
}

bool HasNetworkWord(const Text& name) {
  return HasAnyWord(WordsOf(name), NetworkWords()) ||
         HasAnyPhrase(name, {"wi-fi", "pro/100", "pro/1000", "pro/wireless"});
}

// NVIDIA graphics chips are named by code names: NV34, G84, GT216, GF108,
// GK104, GM107, GP106, GV100, TU104, GA106, AD102, GH100...
bool IsNvidiaChipName(const Text& name) {
  size_t letters = 0;
  while (letters < name.size() && name[letters] >= 'A' && name[letters] <= 'Z') ++letters;
  if (letters == 0 || letters > 2 || letters >= name.size()) return false;
  if (!(name[letters] >= '0' && name[letters] <= '9')) return false;
  Text prefix = name.substr(0, letters);
  return prefix == "NV" || prefix == "TU" || prefix == "AD" || prefix[0] == 'G';
}

// Vendors that made graphics chips only: every device of theirs is one.
bool IsGraphicsOnlyVendor(const Text& vendorId) {
  return vendorId == "3d3d" || vendorId == "121a" || vendorId == "18ca";
}

const std::set<Text>& OtherDisplayVendors() {
  static const std::set<Text> vendors = {
      "102b", "1039", "5333", "121a", "1106", "1a03", "1013", "1023", "18ca", "15ad", "80ee",
      "1234", "1b36", "1af4", "10c8", "3d3d", "1142", "100c", "105d", "1163", "126f", "1d17",
      "1ed5", "0731", "1414", "12d2", "1092", "1048", "1005"};
  return vendors;
}

Text SectionOf(DeviceKind kind, const Text& vendorId) {
  if (kind == DeviceKind::kNetwork) return "NET";
  if (vendorId == "1002") return "amd";
  if (vendorId == "10de") return "nVIDIA";
  if (vendorId == "8086") return "Intel";
  return "Others";
}

Text Upper(const Text& text) { return UpperAscii(text); }

}  // namespace

DeviceKind ClassifyDevice(const Text& vendorId, const Text& deviceName) {
  std::set<Text> words = WordsOf(deviceName);
  if (HasAnyWord(words, ExcludedWords())) return DeviceKind::kNone;
  bool displayVendor = vendorId == "1002" || vendorId == "10de" || vendorId == "8086" ||
                       OtherDisplayVendors().count(vendorId);
  if (HasNetworkWord(deviceName)) return DeviceKind::kNetwork;
  if (!displayVendor) return DeviceKind::kNone;
  if (HasAnyPhrase(deviceName, {"pci bridge", "host bridge"})) return DeviceKind::kNone;
  if (HasDisplayWord(deviceName) || IsGraphicsOnlyVendor(vendorId)) return DeviceKind::kDisplay;
  if (vendorId == "10de" && IsNvidiaChipName(deviceName) &&
      deviceName.find("MCP") == Text::npos)
    return DeviceKind::kDisplay;
  return DeviceKind::kNone;
}

Text ShortVendorName(const Text& vendorId, const Text& vendorName) {
  static const std::map<Text, Text> known = {
      {"1002", "AMD"},         {"10de", "NVIDIA"},      {"8086", "Intel"},
      {"10ec", "Realtek"},     {"14e4", "Broadcom"},    {"168c", "Qualcomm Atheros"},
      {"1969", "Qualcomm Atheros"}, {"17cb", "Qualcomm"}, {"14c3", "MediaTek"},
      {"15b3", "Mellanox"},    {"1b4b", "Marvell"},     {"11ab", "Marvell"},
      {"1d6a", "Aquantia"},    {"1106", "VIA"},         {"1039", "SiS"},
      {"102b", "Matrox"},      {"5333", "S3"},          {"1a03", "ASPEED"},
      {"121a", "3dfx"},        {"15ad", "VMware"},      {"80ee", "VirtualBox"},
      {"1414", "Microsoft"},   {"1af4", "Red Hat"},     {"1b36", "Red Hat"},
      {"1013", "Cirrus Logic"}, {"1023", "Trident"},    {"18ca", "XGI"},
      {"1d17", "Zhaoxin"},     {"1ed5", "Moore Threads"}, {"126f", "Silicon Motion"},
      {"10c8", "NeoMagic"},    {"3d3d", "3Dlabs"},      {"1814", "Ralink"},
      {"1186", "D-Link"},      {"10b7", "3Com"},        {"1077", "QLogic"},
      {"1924", "Solarflare"},  {"1425", "Chelsio"},     {"8088", "Wangxun"},
      {"1d0f", "Amazon"},      {"1ae0", "Google"},      {"1022", "AMD"},
      {"1a56", "Killer"}, {"19ee", "Netronome"}, {"1fc9", "Tehuti"}};
  auto it = known.find(vendorId);
  if (it != known.end()) return it->second;
  Text bracket = LastBracket(vendorName);
  if (!bracket.empty()) return bracket.substr(0, bracket.find('/'));
  Text name = vendorName.substr(0, vendorName.find(','));
  static const std::set<Text> suffixes = {
      "inc", "inc.", "corp", "corp.", "corporation", "co", "co.", "ltd", "ltd.", "limited",
      "llc", "gmbh", "ag", "sa", "s.a.", "technology", "technologies", "semiconductor",
      "semiconductors", "electronics", "systems", "group", "international", "company", "computer"};
  name = CollapseBlanks(name);
  while (true) {
    size_t space = name.rfind(' ');
    if (space == Text::npos || !suffixes.count(Lower(name.substr(space + 1)))) break;
    name = CollapseBlanks(name.substr(0, space));
  }
  return name;
}

bool NamesProduct(DeviceKind kind, const Text& vendorId, const Text& name) {
  if (CollapseBlanks(name).empty() || IsPlatformCodeNameOnly(name)) return false;
  if (kind != DeviceKind::kDisplay) return true;
  if (HasGraphicsProductWord(name)) return true;
  if (vendorId == "10de") {
    // NVIDIA's data-centre products have no brand word ("A100 PCIe 40GB"),
    // but a chip code name alone ("GP107M") names no product.
    std::vector<Text> words = SpaceWords(name);
    return !(words.size() == 1 && IsNvidiaChipName(words[0]));
  }
  if (vendorId == "8086") {
    // Graphics of the 8xx and 9xx chipsets, named by the chipset's model:
    // "82845G/GL/GE Chipset Integrated Graphics Device".
    return name.size() >= 5 && name.compare(0, 2, "82") == 0 && HasDigit(name.substr(2, 3));
  }
  return vendorId != "1002";
}

Text MarketingName(DeviceKind kind, const Text& vendorId, const Text& shortVendor,
                   const Text& databaseName, bool subsystem) {
  Text bracket = LastBracket(databaseName);
  Text outside = WithoutBrackets(databaseName);
  Text model;
  if (kind == DeviceKind::kDisplay) {
    if (subsystem) {
      if (HasGraphicsBrandWord(outside)) model = outside;
      else if (HasGraphicsBrandWord(bracket)) model = bracket;
    } else if (!bracket.empty() &&
               (vendorId == "10de" || vendorId == "1002" || HasDisplayWord(bracket))) {
      // NVIDIA and AMD put the product in brackets after the chip's code
      // name; elsewhere brackets may hold a code name ("[Brookdale-G]").
      model = bracket;
    } else if (HasDisplayWord(outside) || (vendorId != "10de" && vendorId != "1002")) {
      model = outside;
    }
  } else if (kind == DeviceKind::kNetwork) {
    if (subsystem) {
      if (HasNetworkWord(outside)) model = outside;
    } else if (!bracket.empty() && HasNetworkWord(bracket)) {
      // "Cannon Point-LP CNVi [Wireless-AC]": a platform part with a
      // product line but no model is no product either.
      model = bracket;
      if (IsPlatformCodeNameOnly(outside)) {
        bool modelWord = false;
        for (const Text& word : SpaceWords(bracket)) modelWord = modelWord || IsModelWord(word);
        if (!modelWord) model.clear();
      }
    } else {
      model = outside.empty() ? bracket : outside;
    }
  }
  model = CollapseBlanks(model);
  if (kind == DeviceKind::kDisplay && vendorId == "8086") model = IntelGraphicsProduct(model);
  if (kind == DeviceKind::kNetwork && (HasAnyPhrase(model, {"wi-fi", "wifi", "wireless"})))
    model = WirelessName(model);
  if (model.empty() || !NamesProduct(kind, vendorId, model)) return "";
  Text lowerModel = Lower(model), lowerVendor = Lower(shortVendor);
  bool named = lowerModel.compare(0, lowerVendor.size(), lowerVendor) == 0 &&
               (model.size() == shortVendor.size() || model[shortVendor.size()] == ' ');
  if (shortVendor.empty() || named) return model;
  return shortVendor + " " + model;
}

std::vector<NvidiaGpuRow> ParseNvidiaGpus(const Text& json) {
  // One object per chip: {"devid":"0x1F99","subdevid":"0x1479",
  // "subvendorid":"0x1025","name":"...","features":[...]}. Only string
  // members of the objects are read.
  std::vector<NvidiaGpuRow> rows;
  size_t at = 0;
  auto readString = [&json](size_t& pos) {
    Text out;
    ++pos;  // the opening quote
    while (pos < json.size() && json[pos] != '"') {
      if (json[pos] == '\\' && pos + 1 < json.size()) {
        ++pos;
        char c = json[pos];
        if (c == 'u') {
          // Names are ASCII; anything else becomes a blank.
          out += ' ';
          pos += 4;
        } else {
          out += c == 'n' || c == 't' || c == 'r' ? ' ' : c;
        }
      } else {
        out += json[pos];
      }
      ++pos;
    }
    ++pos;  // the closing quote
    return out;
  };
  auto hexId = [](const Text& value) {
    Text id = UpperAscii(value);
    if (id.compare(0, 2, "0X") == 0) id = id.substr(2);
    while (id.size() < 4) id = "0" + id;
    return id;
  };
  // Each chip's object is the one around a "devid" member.
  while ((at = json.find("\"devid\"", at)) != Text::npos) {
    size_t open = json.rfind('{', at);
    if (open == Text::npos) break;
    NvidiaGpuRow row;
    Text key;
    bool expectValue = false;
    size_t pos = open + 1;
    int depth = 0;
    bool closed = false;
    while (pos < json.size()) {
      char c = json[pos];
      if (c == '"') {
        Text value = readString(pos);
        if (depth > 0) continue;
        if (expectValue) {
          if (key == "devid") row.deviceId = hexId(value);
          else if (key == "subdevid") row.subsystemDevice = hexId(value);
          else if (key == "subvendorid") row.subsystemVendor = hexId(value);
          else if (key == "name") row.name = CollapseBlanks(value);
          expectValue = false;
        } else {
          key = value;
        }
        continue;
      }
      if (c == ':' && depth == 0) expectValue = true;
      else if (c == ',' && depth == 0) expectValue = false;
      else if (c == '[' || c == '{') ++depth;
      else if (c == ']' || (c == '}' && depth > 0)) --depth;
      else if (c == '}') {
        closed = true;
        break;
      }
      ++pos;
    }
    if (closed && row.deviceId.size() == 4 && !row.name.empty() &&
        row.subsystemDevice.empty() == row.subsystemVendor.empty())
      rows.push_back(row);
    at = pos > at ? pos : at + 1;
  }
  return rows;
}

std::vector<AmdGpuRow> ParseAmdgpuIds(const Text& text) {
  std::vector<AmdGpuRow> rows;
  for (const Text& raw : SplitText(ReplaceAll(text, "\r", ""), "\n")) {
    if (raw.empty() || raw[0] == '#') continue;
    size_t comma1 = raw.find(',');
    size_t comma2 = comma1 == Text::npos ? Text::npos : raw.find(',', comma1 + 1);
    if (comma2 == Text::npos) continue;  // the version line "1.0.0"
    AmdGpuRow row;
    row.deviceId = UpperAscii(CollapseBlanks(ReplaceAll(raw.substr(0, comma1), "\t", " ")));
    row.revision = UpperAscii(CollapseBlanks(ReplaceAll(raw.substr(comma1 + 1, comma2 - comma1 - 1), "\t", " ")));
    row.name = CollapseBlanks(ReplaceAll(raw.substr(comma2 + 1), "\t", " "));
    if (!row.name.empty() && row.name[0] == ' ') row.name = row.name.substr(1);
    bool hex = row.deviceId.size() == 4 && row.revision.size() == 2;
    for (char c : row.deviceId + row.revision)
      if (!std::isxdigit(static_cast<unsigned char>(c))) hex = false;
    if (hex && !row.name.empty()) rows.push_back(row);
  }
  return rows;
}

std::vector<NameTableEntry> CollectNameTableEntries(const Text& pciIds, const Text& overrides) {
  NameSources sources;
  sources.pciIds = pciIds;
  sources.overrides = overrides;
  return CollectNameTableEntries(sources);
}

std::vector<NameTableEntry> CollectNameTableEntries(const NameSources& sources) {
  const Text& pciIds = sources.pciIds;
  const Text& overrides = sources.overrides;
  // Lines of the vendor part (the class list after "C " lines is not needed).
  std::vector<Text> lines;
  {
    size_t start = 0;
    while (start < pciIds.size()) {
      size_t end = pciIds.find('\n', start);
      if (end == Text::npos) end = pciIds.size();
      Text line = pciIds.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.compare(0, 2, "C ") == 0) break;
      if (line.empty() || line[0] == '#') continue;
      lines.push_back(line);
    }
  }
  auto isHex4 = [](const Text& s, size_t at) {
    if (s.size() < at + 4) return false;
    for (size_t i = at; i < at + 4; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  auto nameAfter = [](const Text& line, size_t at) {
    size_t begin = line.find_first_not_of(" \t", at);
    return begin == Text::npos ? Text() : CollapseBlanks(line.substr(begin));
  };
  std::map<Text, Text> vendorNames;
  for (const Text& line : lines)
    if (line[0] != '\t' && isHex4(line, 0)) vendorNames[Lower(line.substr(0, 4))] = nameAfter(line, 4);

  const std::vector<Text> order = {"amd", "nVIDIA", "Intel", "Others", "NET"};
  std::map<Text, std::vector<NameTableEntry>> sections;
  std::map<Text, size_t> positions;  // section + "|" + ID -> index in its section
  auto add = [&](const Text& section, const Text& id, const Text& name) {
    if (name.empty()) return;
    Text where = section + "|" + Upper(id);
    auto found = positions.find(where);
    if (found != positions.end()) {
      sections[section][found->second].name = name;
      return;
    }
    positions[where] = sections[section].size();
    sections[section].push_back({section, id, name});
  };

  // NVIDIA's own names, in the driver's words, replace pci.ids' for every
  // device NVIDIA lists (and its subsystems).
  std::vector<NvidiaGpuRow> nvidia = ParseNvidiaGpus(sources.nvidiaGpus);
  std::map<Text, Text> nvidiaDeviceNames;  // device ID -> name
  auto nvidiaName = [](const Text& name) {
    return name.compare(0, 7, "NVIDIA ") == 0 ? name : "NVIDIA " + name;
  };
  for (const NvidiaGpuRow& row : nvidia)
    if (row.subsystemDevice.empty() && !nvidiaDeviceNames.count(row.deviceId))
      nvidiaDeviceNames[row.deviceId] = nvidiaName(row.name);

  // Intel's CNVi Wi-Fi modules: named by their subsystem, which a module
  // keeps on every chipset it sits in.
  std::set<Text> cnviDevices;                              // device IDs
  std::map<Text, std::map<Text, int>> cnviModuleNames;     // SUBSYS_ddddvvvv -> names seen

  Text vendorId, vendorShort, deviceId, deviceName, deviceTableName;
  DeviceKind kind = DeviceKind::kNone;
  bool nvidiaListed = false, cnvi = false;
  Text wifiStandard;  // "Wi-Fi 6E" when the network device's name gives it
  for (const Text& line : lines) {
    if (line[0] != '\t') {
      if (!isHex4(line, 0)) continue;
      vendorId = Lower(line.substr(0, 4));
      vendorShort = ShortVendorName(vendorId, vendorNames[vendorId]);
      kind = DeviceKind::kNone;
      continue;
    }
    if (line.size() > 1 && line[1] != '\t') {
      if (vendorId.empty() || !isHex4(line, 1)) continue;
      deviceId = Lower(line.substr(1, 4));
      deviceName = nameAfter(line, 5);
      kind = ClassifyDevice(vendorId, deviceName);
      if (kind == DeviceKind::kNone) continue;
      deviceTableName = MarketingName(kind, vendorId, vendorShort, deviceName, false);
      nvidiaListed = vendorId == "10de" && nvidiaDeviceNames.count(Upper(deviceId)) > 0;
      if (nvidiaListed) {
        kind = DeviceKind::kDisplay;
        deviceTableName = nvidiaDeviceNames[Upper(deviceId)];
      }
      cnvi = kind == DeviceKind::kNetwork && vendorId == "8086" &&
             (deviceName.find("CNVi") != Text::npos || deviceId == "a0f0");
      if (cnvi) cnviDevices.insert(Upper(deviceId));
      wifiStandard.clear();
      if (kind == DeviceKind::kNetwork) {
        // "Wi-Fi 7(802.11be) AX1775*/..." gives "Wi-Fi 7".
        size_t wifi = deviceName.find("Wi-Fi ");
        if (wifi != Text::npos && wifi + 6 < deviceName.size() && deviceName[wifi + 6] >= '0' &&
            deviceName[wifi + 6] <= '9') {
          size_t end = wifi + 7;
          if (end < deviceName.size() && deviceName[end] == 'E') ++end;
          wifiStandard = deviceName.substr(wifi, end - wifi);
        }
      }
      add(SectionOf(kind, vendorId),
          "PCI\\VEN_" + Upper(vendorId) + "&DEV_" + Upper(deviceId), deviceTableName);
      continue;
    }
    if (kind == DeviceKind::kNone || nvidiaListed || !isHex4(line, 2) || !isHex4(line, 7)) continue;
    Text subVendor = Lower(line.substr(2, 4));
    Text subDevice = Lower(line.substr(7, 4));
    Text prefix = vendorShort;
    if (kind == DeviceKind::kNetwork && subVendor != vendorId)
      prefix = ShortVendorName(subVendor, vendorNames[subVendor]);
    Text name = MarketingName(kind, vendorId, prefix, nameAfter(line, 11), true);
    if (name.empty() && kind == DeviceKind::kNetwork && !wifiStandard.empty())
      // A Wi-Fi card's module named by model alone ("BE200 320MHz"): with
      // the card's Wi-Fi generation ("Wi-Fi 7 BE200 320MHz").
      name = MarketingName(kind, vendorId, prefix, wifiStandard + " " + nameAfter(line, 11), true);
    if (name.empty() || name == deviceTableName) continue;
    Text subsystem = "&SUBSYS_" + Upper(subDevice) + Upper(subVendor);
    if (cnvi) ++cnviModuleNames[subsystem][name];
    add(SectionOf(kind, vendorId), "PCI\\VEN_" + Upper(vendorId) + "&DEV_" + Upper(deviceId) + subsystem,
        name);
  }

  // A module named under one chipset names it under the others. Where
  // pci.ids names one module differently under two chipsets, the name seen
  // most often is taken on every chipset (of equals, the first in
  // alphabetical order).
  for (const auto& module : cnviModuleNames) {
    const std::pair<const Text, int>* best = nullptr;
    for (const auto& seen : module.second)
      if (!best || seen.second > best->second) best = &seen;
    for (const Text& device : cnviDevices)
      add("NET", "PCI\\VEN_8086&DEV_" + device + module.first, best->first);
  }

  // NVIDIA's devices that pci.ids does not know yet, and the subsystems
  // NVIDIA names otherwise than the device.
  for (const NvidiaGpuRow& row : nvidia) {
    Text device = "PCI\\VEN_10DE&DEV_" + row.deviceId;
    if (row.subsystemDevice.empty()) {
      if (!positions.count("nVIDIA|" + device)) add("nVIDIA", device, nvidiaName(row.name));
      continue;
    }
    Text name = nvidiaName(row.name);
    auto known = nvidiaDeviceNames.find(row.deviceId);
    if (known != nvidiaDeviceNames.end() && known->second == name) continue;
    Text id = device + "&SUBSYS_" + row.subsystemDevice + row.subsystemVendor;
    if (!positions.count("nVIDIA|" + id)) add("nVIDIA", id, name);
  }

  // AMD's names by device and revision, the key the display probe tries
  // after the full hardware ID.
  // A device all of whose listed revisions have one name (the first row of
  // a revision counts) is named so under any revision: a newer chip
  // revision than the list knows.
  std::map<Text, std::map<Text, Text>> amdRevisionNames;
  for (const AmdGpuRow& row : ParseAmdgpuIds(sources.amdgpuIds)) {
    amdRevisionNames[row.deviceId].emplace(row.revision, row.name);
    if (!NamesProduct(DeviceKind::kDisplay, "1002", row.name)) continue;
    Text id = "PCI\\VEN_1002&DEV_" + row.deviceId + "&REV_" + row.revision;
    if (!positions.count("amd|" + id)) add("amd", id, row.name);
  }
  for (const auto& device : amdRevisionNames) {
    const Text& name = device.second.begin()->second;
    bool oneName = true;
    for (const auto& revision : device.second) oneName = oneName && revision.second == name;
    if (!oneName || !NamesProduct(DeviceKind::kDisplay, "1002", name)) continue;
    Text id = "PCI\\VEN_1002&DEV_" + device.first + "&" + kAnyRevision;
    if (!positions.count("amd|" + id)) add("amd", id, name);
  }

  // Hand-kept names where the database's name is not the one users know.
  size_t start = 0;
  while (start < overrides.size()) {
    size_t end = overrides.find('\n', start);
    if (end == Text::npos) end = overrides.size();
    Text line = overrides.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t bar1 = line.find('|');
    size_t bar2 = bar1 == Text::npos ? Text::npos : line.find('|', bar1 + 1);
    if (bar2 == Text::npos) continue;
    Text which = line.substr(0, bar1);
    Text id = line.substr(bar1 + 1, bar2 - bar1 - 1);
    Text name = line.substr(bar2 + 1);
    Text idUpper = Upper(id);
    // A device's own name replaces the names of its subsystems too: the
    // lookup tries those first.
    if (SplitText(idUpper, "&").size() == 2)
      for (auto& section : sections)
        for (NameTableEntry& entry : section.second)
          if (Upper(entry.hardwareId).compare(0, idUpper.size() + 1, idUpper + "&") == 0)
            entry.name.clear();
    if (which == "network") {
      add("NET", id, name);
    } else if (which == "display" && idUpper.compare(0, 8, "PCI\\VEN_") == 0 && idUpper.size() >= 12) {
      add(SectionOf(DeviceKind::kDisplay, Lower(idUpper.substr(8, 4))), id, name);
    }
  }

  std::vector<NameTableEntry> all;
  for (const Text& section : order)
    for (const NameTableEntry& entry : sections[section])
      if (!entry.name.empty()) all.push_back(entry);
  return all;
}

Text FormatNameTable(const std::vector<NameTableEntry>& entries, bool display,
                     const Text& keyTextDigest) {
  const std::vector<Text> order =
      display ? std::vector<Text>{"amd", "nVIDIA", "Intel", "Others"} : std::vector<Text>{"NET"};
  Text out;
  for (const Text& section : order) {
    out += "[" + section + "]\r\n";
    for (const NameTableEntry& entry : entries)
      if (entry.section == section)
        out += LookupKeyWithDigest(entry.hardwareId, keyTextDigest) + "=" + entry.name + "\r\n";
  }
  return out;
}
