// Placeholder: prints an empty "Audio:" section until the collector lands.
#include "tool/options.h"

int RunAudioOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  AddYamlChild(writer.root, "Audio");
  return 0;
}
