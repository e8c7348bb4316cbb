// Placeholder: prints an empty "UEFI:" section until the collector lands.
#include "tool/options.h"

int RunUefiOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "UEFI");
  return 0;
}
