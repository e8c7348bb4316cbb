/*
 * Splits a map into rows of cells, then either rewrites substrings row by row or finds the row
 * whose English cell is the whole name.
 */
#include "base/line_map.h"

std::vector<TextList> LineMapRows(const Text& map) {
  std::vector<TextList> rows;
  for (const Text& row : SplitText(map, "\r\n")) rows.push_back(SplitText(row, "|"));
  return rows;
}

Text RewriteByLineMap(const Text& text, const Text& map) {
  Text running = text;
  for (const TextList& cells : LineMapRows(map))
    if (cells.size() == 2) running = ReplaceAllIgnoringCase(running, cells[0], cells[1]);
  return running;
}

Text LookUpLineMap(const Text& name, const Text& map) {
  const Text wanted = UpperAscii(TrimBlanks(name));
  for (const TextList& cells : LineMapRows(map))
    if (cells.size() == 2 && UpperAscii(TrimBlanks(cells[0])) == wanted) return cells[1];
  // When no row matches, the name comes back as given, untrimmed and in its own case.
  return name;
}
