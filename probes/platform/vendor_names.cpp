// Rewrites vendor, brand and product-line names in the hardware part of the
// report into the Chinese names readers know.
#include "base/bytes.h"
#include "base/line_map.h"
#include "data/embedded.h"
#include "probes/platform/name_maps.h"

KX_DECLARE_BLOCK(kx_vendor_name_map)

namespace {

// The map file is UTF-8 in the source tree; the few rows that must match
// bytes no character set can spell (garbled double-byte text seen in real
// firmware) write them as \xHH.
Text DecodeByteEscapes(const Text& text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size()) {
      out.append(text, i, 2);  // a double-byte character may end in a backslash byte
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexDigitValue(text[i + 2]) >= 0 &&
        HexDigitValue(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 2]) * 16 + HexDigitValue(text[i + 3]));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

Text TabsToBlanks(const Text& text) {
  return text.find('\t') == Text::npos ? text : ReplaceText(text, "\t", " ");
}

// Every ASCII letter upper-cased, trailing bytes of double-byte characters
// included. A case-ignoring match of a row at a character start is also a
// plain match of the folded row in the folded text, so a folded text without
// the folded row shows that the row cannot match; most rows never do, and
// this look costs a fraction of the character-aware scan.
Text FoldAllLetters(const Text& text) {
  Text folded(text);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return folded;
}

bool MayOccur(const Text& folded, const Text& what) {
  return what.empty() || folded.find(FoldAllLetters(what)) != Text::npos;
}

}  // namespace

Text RewriteVendorNamesWith(const Text& text, const Text& map) {
  // The input lines are taken once: pattern rows find their middle parts in
  // what the report said, not in what earlier rows made of it.
  const TextList lines = SplitText(text, "\r\n");
  const Text foldedInput = FoldAllLetters(text);
  Text running = text;
  Text folded = foldedInput;
  // Replaces in `running` and keeps `folded` in step with it.
  auto replace = [&](const Text& from, const Text& to) {
    if (!MayOccur(folded, from)) return;
    Text replaced = ReplaceText(running, from, to, 1, -1, true);
    if (replaced == running) return;
    running.swap(replaced);
    folded = FoldAllLetters(running);
  };
  auto tabsToBlanks = [&]() {
    if (running.find('\t') == Text::npos) return;
    running = TabsToBlanks(running);
    folded = FoldAllLetters(running);
  };
  for (const TextList& cells : LineMapRows(map)) {
    if (cells.size() == 1) {
      tabsToBlanks();
      replace(cells[0], "");
      continue;
    }
    if (cells.size() != 2) continue;
    tabsToBlanks();
    TextList english = SplitText(cells[0], "&");
    TextList chinese = SplitText(cells[1], "&");
    if (english.size() >= 2 && chinese.size() == english.size()) {
      // No line holds the first part when the whole input does not (the
      // marker spelling "#引号" stands for a quote, so such rows always look).
      if (english[0].find('#') == Text::npos && !MayOccur(foldedInput, english[0])) continue;
      for (const Text& line : lines) {
        Text middle = TextBetween(line, english[0], english[1]);
        if (middle.empty()) continue;
        Text from = english[0] + middle + english[1];
        Text to = chinese[1].empty() ? chinese[0] : chinese[0] + middle + chinese[1];
        replace(from, to);
      }
    } else {
      replace(cells[0], cells[1]);
    }
  }
  return running;
}

Text VendorNameMap() { return DecodeByteEscapes(kx_vendor_name_map_text()); }

Text RewriteVendorNames(const Text& text) { return RewriteVendorNamesWith(text, VendorNameMap()); }
