#include "base/text.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsLead(unsigned char c) { return c >= 0x80; }

// Length of the character that starts at `i`: 2 for a double-byte character
// with its second byte present, else 1.
size_t CharLength(const Text& s, size_t i) {
  return (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool MatchesAt(const Text& text, size_t at, const Text& what, bool ignoreCase) {
  if (at + what.size() > text.size()) return false;
  size_t i = 0;
  while (i < what.size()) {
    size_t n = CharLength(what, i);
    if (n == 2 || !ignoreCase) {
      for (size_t k = 0; k < n; ++k)
        if (text[at + i + k] != what[i + k]) return false;
    } else if (FoldAscii(text[at + i]) != FoldAscii(what[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

// The first character start at or after `position`. Character starts are only
// known by walking from the beginning of the text.
size_t AlignToCharacter(const Text& text, size_t position) {
  size_t i = 0;
  while (i < position && i < text.size()) i += CharLength(text, i);
  return i;
}

// 0-based byte offset of the first match at a character start >= `from`, or
// npos. `from` must itself be a character start (the end of an earlier match
// or the result of AlignToCharacter).
size_t FindAligned(const Text& text, const Text& what, size_t from, bool ignoreCase) {
  if (what.empty()) return from < text.size() ? from : Text::npos;
  if (what.size() > text.size()) return Text::npos;
  const size_t last = text.size() - what.size();
  const unsigned char first = static_cast<unsigned char>(what[0]);
  const bool foldFirst = ignoreCase && first < 0x80;
  const char upperFirst = FoldAscii(what[0]);
  for (size_t i = from; i <= last; i += CharLength(text, i)) {
    // A cheap look at the first byte before the full comparison.
    if (foldFirst ? FoldAscii(text[i]) != upperFirst : text[i] != what[0]) continue;
    if (MatchesAt(text, i, what, ignoreCase)) return i;
  }
  return Text::npos;
}

// Where scanning resumes after a match of `what` at `at`: right behind it,
// unless `what` ends in the first byte of a double-byte character.
size_t AfterMatch(const Text& text, size_t at, const Text& what) {
  bool dangling = false;
  for (size_t i = 0; i < what.size();) {
    size_t n = CharLength(what, i);
    dangling = n == 1 && IsLead(static_cast<unsigned char>(what[i]));
    i += n;
  }
  return dangling ? AlignToCharacter(text, at + what.size()) : at + what.size();
}

size_t FindFrom(const Text& text, const Text& what, size_t from, bool ignoreCase) {
  return FindAligned(text, what, AlignToCharacter(text, from), ignoreCase);
}

size_t FromPosition(int position) { return position < 1 ? 0 : static_cast<size_t>(position - 1); }

bool IsBlankAt(const Text& s, size_t i) {
  if (s[i] == ' ') return true;
  return static_cast<unsigned char>(s[i]) == 0xA1 && i + 1 < s.size() &&
         static_cast<unsigned char>(s[i + 1]) == 0xA1;
}

}  // namespace

int FindText(const Text& text, const Text& what, int start, bool ignoreCase) {
  size_t at = FindFrom(text, what, FromPosition(start), ignoreCase);
  if (at == Text::npos || at >= static_cast<size_t>(INT_MAX)) return -1;
  return static_cast<int>(at + 1);
}

Text ReplaceText(const Text& text, const Text& find, const Text& with, int start, int count,
                 bool ignoreCase) {
  if (find.empty() || count == 0) return text;
  size_t i = FindFrom(text, find, FromPosition(start), ignoreCase);
  if (i == Text::npos) return text;
  Text out;
  size_t copied = 0;
  int done = 0;
  while (i != Text::npos) {
    out.append(text, copied, i - copied);
    out += with;
    copied = i + find.size();
    if (count > 0 && ++done == count) break;
    i = FindAligned(text, find, AfterMatch(text, i, find), ignoreCase);
  }
  out.append(text, copied, Text::npos);
  return out;
}

namespace {

TextList SplitPieces(const Text& text, const Text& delimiter, bool ignoreCase) {
  TextList pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  size_t begin = 0;
  size_t searchFrom = 0;
  while (true) {
    size_t at = FindAligned(text, delimiter, searchFrom, ignoreCase);
    if (at == Text::npos) break;
    pieces.push_back(text.substr(begin, at - begin));
    begin = at + delimiter.size();
    searchFrom = AfterMatch(text, at, delimiter);
  }
  if (begin < text.size()) pieces.push_back(text.substr(begin));
  return pieces;
}

}  // namespace

TextList SplitText(const Text& text, const Text& delimiter) { return SplitPieces(text, delimiter, false); }

int CountToInt(size_t count) {
  return count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

Text TrimBlanks(const Text& text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlankAt(text, begin)) begin += CharLength(text, begin);
  // Find the end after the last non-blank character, walking forward so that
  // a trailing A1 A1 is only taken as a blank on a character boundary.
  size_t end = begin;
  for (size_t i = begin; i < text.size(); i += CharLength(text, i)) {
    if (!IsBlankAt(text, i)) end = i + CharLength(text, i);
  }
  return text.substr(begin, end - begin);
}

Text RemoveAllBlanks(const Text& text) {
  Text out;
  for (size_t i = 0; i < text.size();) {
    size_t n = CharLength(text, i);
    if (!IsBlankAt(text, i)) out.append(text, i, n);
    i += n;
  }
  return out;
}

Text UpperAscii(const Text& text) {
  Text out = text;
  for (size_t i = 0; i < out.size();) {
    size_t n = CharLength(out, i);
    if (n == 1) out[i] = FoldAscii(out[i]);
    i += n;
  }
  return out;
}

bool EqualsIgnoreCase(const Text& a, const Text& b) {
  return a.size() == b.size() && MatchesAt(a, 0, b, true);
}

Text MiddleText(const Text& text, int position, int length) {
  if (position < 1 || length <= 0 || static_cast<size_t>(position) > text.size()) return "";
  return text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(length));
}

double TextToNumber(const Text& text) {
  // Full-width forms first: A3 A1..A3 FE are ASCII 21..7E, A1 A1 a space.
  Text ascii;
  for (size_t i = 0; i < text.size();) {
    size_t n = CharLength(text, i);
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = n == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (n == 2 && a == 0xA3 && b >= 0xA1 && b <= 0xFE)
      ascii += static_cast<char>(b - 0x80);
    else if (n == 2 && a == 0xA1 && b == 0xA1)
      ascii += ' ';
    else
      ascii.append(text, i, n);
    i += n;
  }
  size_t i = 0;
  while (i < ascii.size() && (ascii[i] == ' ' || (ascii[i] >= '\t' && ascii[i] <= '\r'))) ++i;
  // Take only sign, digits, fraction and exponent: no hexadecimal, no "inf".
  size_t begin = i;
  if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
  size_t digits = 0;
  while (i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9') ++i, ++digits;
  if (i < ascii.size() && ascii[i] == '.') {
    ++i;
    while (i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
    size_t j = i + 1;
    if (j < ascii.size() && (ascii[j] == '+' || ascii[j] == '-')) ++j;
    if (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9') {
      while (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9') ++j;
      i = j;
    }
  }
  Text number = ascii.substr(begin, i - begin);
  // The decimal point is always '.': parse without the C locale's help.
  double value = std::strtod(number.c_str(), nullptr);
  // "1e999" overflows to infinity; hold it at the largest finite value so
  // that no caller computes with or converts an infinity.
  if (std::isinf(value)) return value < 0 ? -DBL_MAX : DBL_MAX;
  return value;
}

Text NumberToText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.13g", value);
  return buffer;
}

Text IntegerToText(long long value) { return std::to_string(value); }

Text TextBetween(const Text& text, const Text& startMarker, const Text& endMarker,
                 int startPosition) {
  Text start = ReplaceText(startMarker, "#引号", "\"");
  Text end = ReplaceText(endMarker, "#引号", "\"");
  if (end.empty()) return "";
  size_t at = FindFrom(text, start, FromPosition(startPosition), true);
  if (at == Text::npos) return "";
  size_t begin = at + start.size();
  size_t stop = FindAligned(text, end, AfterMatch(text, at, start), true);
  if (stop == Text::npos) return "";
  return text.substr(begin, stop - begin);
}

TextList CollectBetweenFrom(const Text& text, const Text& startMarker, const Text& endMarker,
                            int startPosition) {
  TextList list;
  if (startMarker.empty() || endMarker.empty()) return list;
  size_t from = AlignToCharacter(text, FromPosition(startPosition));
  while (true) {
    size_t at = FindAligned(text, startMarker, from, true);
    if (at == Text::npos) break;
    size_t valueBegin = at + startMarker.size();
    from = AfterMatch(text, at, startMarker);
    size_t stop = FindAligned(text, endMarker, from, true);
    if (stop == Text::npos) break;
    list.push_back(text.substr(valueBegin, stop - valueBegin));
  }
  return list;
}

TextList CollectBetween(const Text& text, const Text& startMarker, const Text& endMarker) {
  return CollectBetweenFrom(text, startMarker, endMarker, 1);
}

TextList SurroundEach(const TextList& items, const Text& before, const Text& after) {
  TextList out;
  out.reserve(items.size());
  for (const Text& item : items) out.push_back(before + item + after);
  return out;
}

TextList ShorterThan(const TextList& items, size_t maxLength) {
  TextList out;
  for (const Text& item : items)
    if (item.size() < maxLength) out.push_back(item);
  return out;
}

TextList SplitIgnoringCase(const Text& text, const Text& delimiter) {
  return SplitPieces(text, delimiter, true);
}

Text ReplaceAllIgnoringCase(const Text& text, const Text& find, const Text& with) {
  return ReplaceText(text, find, with, 1, -1, true);
}

Text ReplaceAllIgnoringCase(const Text& text, const std::vector<std::pair<Text, Text>>& pairs) {
  Text out = text;
  for (const auto& pair : pairs) out = ReplaceAllIgnoringCase(out, pair.first, pair.second);
  return out;
}
