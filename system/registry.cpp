#include "system/registry.h"

#include <cstdint>

Text RegistryValueText(const RegistryValue& value) {
  size_t zero = value.bytes.find('\0');
  return zero == Text::npos ? value.bytes : value.bytes.substr(0, zero);
}

unsigned int RegistryValueNumber(const RegistryValue& value) {
  uint32_t number = 0;
  for (size_t i = 0; i < 4 && i < value.bytes.size(); ++i)
    number |= static_cast<uint32_t>(static_cast<unsigned char>(value.bytes[i])) << (8 * i);
  return number;
}

bool IsRegistryValuePresent(const RegistryValue& value, const Text& valuePath) {
  if (!value.keyOpened) return false;
  return SplitRegistryPath(valuePath).valueName.empty() || (value.valueRead && !value.bytes.empty());
}

RegistryPath SplitRegistryPath(const Text& valuePath) {
  size_t last = Text::npos;
  for (size_t i = 0; i < valuePath.size();) {
    unsigned char c = static_cast<unsigned char>(valuePath[i]);
    if (c >= 0x80 && i + 1 < valuePath.size()) {
      i += 2;
      continue;
    }
    if (c == '\\') last = i;
    ++i;
  }
  RegistryPath path;
  if (last == Text::npos) {
    path.keyPath = valuePath;
  } else if (last + 1 == valuePath.size()) {
    path.keyPath = valuePath;
  } else {
    path.keyPath = valuePath.substr(0, last);
    path.valueName = valuePath.substr(last + 1);
  }
  return path;
}

bool UsesNativeRegistryView(unsigned short processorArchitecture) {
  return processorArchitecture == 6 || processorArchitecture == 9 || processorArchitecture == 12;
}
