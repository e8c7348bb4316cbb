#include "replay/machine.h"

#include <cstdlib>

#include "system/machine_facts.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseRegistryData(const Text& typed, Text& bytes, Text& reason) {
  size_t colon = typed.find(':');
  if (colon == Text::npos) {
    reason = "registry value needs TYPE:DATA";
    return false;
  }
  Text type = typed.substr(0, colon);
  Text data = typed.substr(colon + 1);
  if (type == "sz") {
    bytes = data + '\0';
    return true;
  }
  if (type == "dword") {
    const char* begin = data.c_str();
    char* end = nullptr;
    bool hex = data.size() > 2 && data[0] == '0' && (data[1] == 'x' || data[1] == 'X');
    if (data.empty() || data[0] == '-' || data[0] == '+') {
      reason = "dword needs a decimal or 0x number";
      return false;
    }
    unsigned long long value = std::strtoull(hex ? begin + 2 : begin, &end, hex ? 16 : 10);
    if (*end != '\0' || value > 0xFFFFFFFFull) {
      reason = "dword needs a decimal or 0x number below 2^32";
      return false;
    }
    bytes.clear();
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return true;
  }
  if (type == "hex") {
    Text digits;
    for (char c : data)
      if (c != ' ' && c != ',') digits += c;
    if (digits.size() % 2 != 0) {
      reason = "hex data needs pairs of digits";
      return false;
    }
    bytes.clear();
    for (size_t i = 0; i < digits.size(); i += 2) {
      int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
      if (high < 0 || low < 0) {
        reason = "hex data holds a non-hex character";
        return false;
      }
      bytes += static_cast<char>(high * 16 + low);
    }
    return true;
  }
  reason = "unknown registry type '" + type + "' (sz, dword or hex)";
  return false;
}

// The [system] keys whose values the replay reads as numbers: a value that is
// not one is a mistake in the recording, not a machine that answers 0.
bool CheckSystemValue(const Text& key, const Text& value, Text& reason) {
  auto isDecimal = [](const Text& text, bool allowMinus) {
    size_t start = allowMinus && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start || text.size() - start > 18) return false;
    for (size_t i = start; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    return true;
  };
  if (key == "bits" && value != "32" && value != "64") {
    reason = "bits must be 32 or 64";
    return false;
  }
  if (key == "memory_mib" && !isDecimal(value, false)) {
    reason = "memory_mib must be a whole number of MiB";
    return false;
  }
  if (key == "firmware_type" && !isDecimal(value, true)) {
    reason = "firmware_type must be a whole number";
    return false;
  }
  if (key == "hypervisor" && value != "0" && value != "1") {
    reason = "hypervisor must be 0 or 1";
    return false;
  }
  if (key == "native_machine" && NativeMachineFromName(TrimBlanks(value)) == NativeMachine::kUnknown) {
    reason = "native_machine must be x86, x64, ARM64 or other";
    return false;
  }
  if (key == "format") {
    if (!isDecimal(value, false) || TextToNumber(value) < 1) {
      reason = "format must be a whole number from 1";
      return false;
    }
    if (TextToNumber(value) > kMachineFormat) {
      reason = "recorded in folder format " + value + ", newer than this kestrix-replay reads (" +
               IntegerToText(kMachineFormat) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseMachineIni(const Text& ini, RecordedMachine& machine, Text& error) {
  Text section;
  int lineNumber = 0;
  for (const Text& raw : SplitText(ini, "\n")) {
    ++lineNumber;
    Text line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Text trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    auto fail = [&](const Text& reason) {
      error = std::to_string(lineNumber) + ": " + reason;
      return false;
    };
    if (trimmed[0] == '[') {
      if (trimmed.back() != ']') return fail("section header without ']'");
      section = trimmed.substr(1, trimmed.size() - 2);
      if (section != "system" && section != "registry" && section != "marker")
        return fail("unknown section [" + section + "]");
      continue;
    }
    size_t equals = line.find('=');
    if (equals == Text::npos) return fail("expected NAME=VALUE");
    Text name = line.substr(0, equals);
    Text value = line.substr(equals + 1);
    if (section.empty()) return fail("value outside a section");
    if (TrimBlanks(name).empty()) return fail("a value without a name");
    if (section == "system") {
      Text reason;
      if (!CheckSystemValue(TrimBlanks(name), value, reason)) return fail(reason);
      machine.system[TrimBlanks(name)] = value;
    } else if (section == "registry") {
      Text bytes, reason;
      if (!ParseRegistryData(value, bytes, reason)) return fail(reason);
      machine.registry[UpperAscii(name)] = bytes;
    } else {
      if (TrimBlanks(name) != "name") return fail("[marker] knows only name=");
      machine.hasMarker = true;
      machine.markerName = value;
    }
  }
  return true;
}

Text MachineValue(const RecordedMachine& machine, const std::string& key, const Text& fallback) {
  auto it = machine.system.find(key);
  return it == machine.system.end() ? fallback : it->second;
}

std::string ToolOutputName(const Text& option) {
  static const struct { const char* option; const char* name; } kNames[] = {
      {" --smbios", "smbios"}, {" --cpu", "cpu"},       {" --sys", "sys"},
      {" --uefi", "uefi"},     {" --pci=03", "pci-03"}, {" --gpu", "gpu"},
      {" --pci=02", "pci-02"}, {" --disk=NO-SMART,HD", "disk"},
      {" --Battery", "battery"}, {" --audio", "audio"}, {" --device", "device"},
      {" --health", "health"},
      {" --monitor", "monitor"},
  };
  for (const auto& n : kNames)
    if (option == n.option) return n.name;
  return "";
}
