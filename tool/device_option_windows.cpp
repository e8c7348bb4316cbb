// Placeholder: prints an empty "Device Tree:" section until the collector lands.
#include "tool/options.h"

int RunDeviceOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "Device Tree");
  return 0;
}
