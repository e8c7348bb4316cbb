// Placeholder: answers empty until this probe is written.
#include "probes/devices/display.h"

int ProbeDisplayAdapters(const Text&, std::vector<AdapterInfo>&) { return 0; }
bool IsPlaceholderName(const Text&) { return false; }
