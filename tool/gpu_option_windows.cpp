// Placeholder: prints an empty "GPU:" section until the collector lands.
#include "tool/options.h"

int RunGpuOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "GPU");
  return 0;
}
