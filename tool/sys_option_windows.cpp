// Placeholder: prints an empty "System:" section until the collector lands.
#include "tool/options.h"

int RunSysOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "System");
  return 0;
}
