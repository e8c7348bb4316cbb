#include "system/registry.h"

// Placeholder until the registry reader lands.
Text ReadRegistryBytes(unsigned long, const Text&) { return ""; }
int RegistryValueExists(unsigned long, const Text&) { return 0; }
