// Placeholder: answers empty until this probe is written.
#include "probes/platform/identity.h"

Text ReadSmbiosOutput(const Text&) { return ""; }
Text ComputerModel(const Text&) { return ""; }
Text ComputerModelFromRegistry() { return ""; }
Text BoardModel(const Text&) { return ""; }
Text SystemMaker(const Text&) { return ""; }
Text SystemMakerFromRegistry() { return ""; }
Text SystemSerial(const Text&) { return ""; }
Text BoardSerial(const Text&) { return ""; }
int IsUsableMakerName(const Text&) { return 0; }
int IsReferenceBoardName(const Text&) { return 0; }
