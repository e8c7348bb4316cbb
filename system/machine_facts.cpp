#include "system/machine_facts.h"

Text RegistryText(MachineFacts& facts, const Text& valuePath) {
  return RegistryValueText(facts.ReadRegistry(valuePath));
}

unsigned int RegistryNumber(MachineFacts& facts, const Text& valuePath) {
  return RegistryValueNumber(facts.ReadRegistry(valuePath));
}

bool RegistryValueExists(MachineFacts& facts, const Text& valuePath) {
  return IsRegistryValuePresent(facts.ReadRegistry(valuePath), valuePath);
}
