// Placeholder: prints an empty "PCI:" section until the collector lands.
#include "tool/options.h"

int RunPciOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "PCI");
  return 0;
}
