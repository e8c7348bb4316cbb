// Line maps: the tables that translate English names into Chinese. A map is
// one text of rows joined by CR LF, each row an English cell, "|" and a
// Chinese cell, applied in table order.
#pragma once
#include <vector>

#include "base/text.h"

// The cells of every row, each row split at "|" by SplitText: "a|b" gives
// two cells, "a|" and "a" one, "a||" two ("a" and ""), "a|b|c" three.
std::vector<TextList> LineMapRows(const Text& map);

// Substring rewrite: every row of exactly two cells, in table order,
// replaces each occurrence of its English cell, case ignored, by its Chinese
// cell; each row works on what the rows before it left. Other rows are
// skipped.
Text RewriteByLineMap(const Text& text, const Text& map);

// Whole-name look-up: the Chinese cell of the first row of exactly two cells
// whose English cell equals `name`, both with blanks trimmed and ASCII
// letters upper-cased; `name` unchanged when no row does.
Text LookUpLineMap(const Text& name, const Text& map);
