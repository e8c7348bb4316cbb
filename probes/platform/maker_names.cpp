// Placeholder until the maker map lands.
#include "probes/platform/name_maps.h"

Text MakerNameChinese(const Text& maker) { return maker; }
