// Placeholder: prints an empty "CPUID:" section until the collector lands.
#include "tool/options.h"

int RunCpuOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "CPUID");
  return 0;
}
