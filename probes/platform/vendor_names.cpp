// Placeholder until the vendor map lands.
#include "probes/platform/name_maps.h"

Text RewriteVendorNames(const Text& text) { return text; }
