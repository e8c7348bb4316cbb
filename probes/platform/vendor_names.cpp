// Rewrites vendor, brand and product-line names in the hardware part of the
// report into the Chinese names readers know.
#include "data/embedded.h"
#include "probes/platform/name_maps.h"

KX_DECLARE_BLOCK(kx_vendor_name_map)

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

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
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
        HexValue(text[i + 3]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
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

}  // namespace

Text RewriteVendorNamesWith(const Text& text, const Text& map) {
  // The input lines are taken once: pattern rows find their middle parts in
  // what the report said, not in what earlier rows made of it.
  const TextList lines = SplitText(text, "\r\n");
  Text running = text;
  for (const Text& row : SplitText(map, "\r\n")) {
    TextList cells = SplitText(row, "|");
    if (cells.size() == 1) {
      running = ReplaceText(TabsToBlanks(running), cells[0], "", 1, -1, true);
      continue;
    }
    if (cells.size() != 2) continue;
    running = TabsToBlanks(running);
    TextList english = SplitText(cells[0], "&");
    TextList chinese = SplitText(cells[1], "&");
    if (english.size() >= 2 && chinese.size() == english.size()) {
      for (const Text& line : lines) {
        Text middle = TextBetween(line, english[0], english[1]);
        if (middle.empty()) continue;
        Text from = english[0] + middle + english[1];
        Text to = chinese[1].empty() ? chinese[0] : chinese[0] + middle + chinese[1];
        running = ReplaceText(running, from, to, 1, -1, true);
      }
    } else {
      running = ReplaceText(running, cells[0], cells[1], 1, -1, true);
    }
  }
  return running;
}

Text VendorNameMap() { return DecodeByteEscapes(kx_vendor_name_map_text()); }

Text RewriteVendorNames(const Text& text) { return RewriteVendorNamesWith(text, VendorNameMap()); }
