// Placeholder: prints an empty "Battery:" section until the collector lands.
#include "tool/options.h"

int RunBatteryOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "Battery");
  return 0;
}
