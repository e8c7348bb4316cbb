// Placeholder: prints an empty "SMBIOS:" section until the collector lands.
#include "tool/options.h"

int RunSmbiosOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "SMBIOS");
  return 0;
}
