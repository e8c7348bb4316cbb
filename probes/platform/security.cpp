// Placeholder: answers empty until this probe is written.
#include "probes/platform/security.h"

Text TpmText(const Text&) { return ""; }
int SecureBootState(const Text&) { return 0; }
int BitLockerState() { return 0; }
