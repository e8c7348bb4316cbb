// The machine maker in Chinese, by whole-name lookup in the maker map.
#include "base/line_map.h"
#include "data/embedded.h"
#include "probes/platform/name_maps.h"

Text MakerNameChinese(const Text& maker) { return LookUpLineMap(maker, kx_maker_names_text()); }
