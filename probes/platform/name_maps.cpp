// Placeholder: answers empty until this probe is written.
#include "probes/platform/name_maps.h"

Text MakerNameChinese(const Text& maker) { return maker; }
Text RewriteVendorNames(const Text& text) { return text; }
