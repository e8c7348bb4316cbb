// The machine maker in Chinese, by whole-name lookup in the maker map.
#include "data/embedded.h"
#include "probes/platform/name_maps.h"

Text MakerNameChinese(const Text& maker) {
  const Text wanted = UpperAscii(TrimBlanks(maker));
  for (const Text& row : SplitText(kx_maker_names_text(), "\r\n")) {
    TextList cells = SplitText(row, "|");
    if (cells.size() != 2) continue;
    if (UpperAscii(TrimBlanks(cells[0])) == wanted) return cells[1];
  }
  return maker;
}
