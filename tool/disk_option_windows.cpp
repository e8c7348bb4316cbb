// Placeholder: prints an empty "Disks:" section until the collector lands.
#include "tool/options.h"

int RunDiskOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "Disks");
  return 0;
}
