// Fuzzes the text operations with arbitrary bytes and checks the invariants
// every caller relies on. Input: text, then up to two markers, separated by
// zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/numbers.h"
#include "base/text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextList parts = SplitText(Text(reinterpret_cast<const char*>(data), size), Text(1, '\0'));
  Text text = parts.size() > 0 ? parts[0] : "";
  Text a = parts.size() > 1 ? parts[1] : "";
  Text b = parts.size() > 2 ? parts[2] : "\r\n";
  int position = size > 0 ? data[0] % 8 : 0;

  Text between = TextBetween(text, a, b, position);
  Check(between.size() <= text.size());
  Check(between.empty() || text.find(between) != Text::npos);

  TextList list = CollectBetweenFrom(text, a, b, position);
  for (const Text& item : list) Check(item.size() <= text.size());
  list = ShorterThan(SurroundEach(list, a, b), size % 5);
  for (const Text& item : list) Check(item.size() < size % 5);

  // Splitting ignoring case leaves every byte of the text in a piece or in a
  // delimiter match of the delimiter's length.
  size_t total = 0;
  list = SplitIgnoringCase(text, a);
  for (const Text& piece : list) total += piece.size();
  Check(total <= text.size());
  if (list.size() > 1) Check(total + (list.size() - 1) * a.size() <= text.size());

  if (!a.empty()) {
    // Splitting and joining again gives the text back, less a trailing delimiter.
    TextList pieces = SplitText(text, a);
    Text joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? a : "") + pieces[i];
    Check(joined.size() <= text.size());
    Check(text.compare(0, joined.size(), joined) == 0);
    Check(ReplaceText(text, a, a) == text);
  }
  Text replaced = ReplaceAllIgnoringCase(text, {{a, b}, {b, a}});
  (void)replaced;

  Text trimmed = TrimBlanks(text);
  Check(trimmed.size() <= text.size() && text.find(trimmed) != Text::npos);
  Check(RemoveAllBlanks(text).size() <= text.size());
  Text upper = UpperAscii(text);
  Check(upper.size() == text.size());
  Check(EqualsIgnoreCase(upper, text));
  Check(FindText(text, a, position, true) <= static_cast<int>(text.size()));
  Check(MiddleText(text, position, static_cast<int>(size % 7)).size() <= 6);

  double number = TextToNumber(text);
  (void)NumberToText(number);
  if (number >= 0 && number < 1e15) (void)FormatGigabytes(number);
  Check(CountLines(text) >= 0);
  return 0;
}
