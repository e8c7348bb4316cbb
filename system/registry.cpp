#include "system/registry.h"

#include <cstdint>

Text ReadRegistryText(unsigned long root, const Text& valuePath) {
  Text bytes = ReadRegistryBytes(root, valuePath);
  size_t zero = bytes.find('\0');
  return zero == Text::npos ? bytes : bytes.substr(0, zero);
}

int ReadRegistryInt(unsigned long root, const Text& valuePath) {
  Text bytes = ReadRegistryBytes(root, valuePath);
  uint32_t value = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return static_cast<int>(value);
}
