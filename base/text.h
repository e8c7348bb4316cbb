// Byte texts in the ANSI code page (GBK on Chinese Windows) and the
// operations every part of the program reads tool output with.
//
// A text is a std::string of bytes; a byte of 128 or more starts a
// double-byte character, and no scan ever starts a match on its second byte.
// Positions count bytes from 1. Blanks are the ASCII space and the
// ideographic space (bytes A1 A1); tabs are not blanks. Ignoring case folds
// the ASCII letters only.
#pragma once
#include <string>
#include <utility>
#include <vector>

using Text = std::string;
using TextList = std::vector<std::string>;

// 1-based position of the first occurrence of `what` at or after `start`
// (values below 1 mean 1), or -1. An empty `what` is found at 1 in any
// non-empty text. A match past the largest int position counts as none.
int FindText(const Text& text, const Text& what, int start = 1, bool ignoreCase = false);

// Replaces occurrences of `find` from `start` on, left to right, without
// rescanning what was inserted; `count` < 0 replaces all. An empty `find`
// changes nothing.
Text ReplaceText(const Text& text, const Text& find, const Text& with, int start = 1,
                 int count = -1, bool ignoreCase = false);

// Pieces between occurrences of `delimiter` (byte-wise). Empty pieces between
// delimiters stay; a trailing delimiter gives no last piece; an empty text
// gives no piece; an empty delimiter gives the whole text.
TextList SplitText(const Text& text, const Text& delimiter);

// A count as an int: `count`, or INT_MAX when it does not fit.
int CountToInt(size_t count);

Text TrimBlanks(const Text& text);
Text RemoveAllBlanks(const Text& text);
Text UpperAscii(const Text& text);
bool EqualsIgnoreCase(const Text& a, const Text& b);

// `length` bytes from the 1-based `position`; outside the text or a length of
// 0 or less gives "".
Text MiddleText(const Text& text, int position, int length);

// Full-width ASCII forms become ASCII, then the leading decimal number after
// white space is read; no number gives 0. A number beyond the range of a
// double reads as the largest finite value of its sign, never as infinity.
double TextToNumber(const Text& text);
Text NumberToText(double value);   // "%.13g"
Text IntegerToText(long long value);

// The bytes after the first `startMarker` (case ignored, from `startPosition`)
// up to the next `endMarker`; "" when either is missing. "#引号" in a marker
// stands for a double quote.
Text TextBetween(const Text& text, const Text& startMarker, const Text& endMarker,
                 int startPosition = 0);

// Every piece between a start marker and the next end marker, both found
// ignoring case, in order. Each search for a start marker resumes right after
// the previous one (not after its end marker), so a start marker inside a
// value is found again; the collection stops at the first start marker with
// no end marker after it. An empty marker gives no piece.
TextList CollectBetween(const Text& text, const Text& startMarker, const Text& endMarker);
// The same, searching from the 1-based `startPosition` (values below 1 mean 1).
TextList CollectBetweenFrom(const Text& text, const Text& startMarker, const Text& endMarker,
                            int startPosition);
// `before` + item + `after` for every item.
TextList SurroundEach(const TextList& items, const Text& before, const Text& after);
// The items shorter than `maxLength` bytes.
TextList ShorterThan(const TextList& items, size_t maxLength);

// SplitText with the delimiter matched without regard to case.
TextList SplitIgnoringCase(const Text& text, const Text& delimiter);

// ReplaceText of every occurrence, case ignored.
Text ReplaceAllIgnoringCase(const Text& text, const Text& find, const Text& with);
// The pairs (find, with) applied in turn, each to the result of the one
// before, each replacing every occurrence with case ignored. A pair with an
// empty find text does nothing.
Text ReplaceAllIgnoringCase(const Text& text, const std::vector<std::pair<Text, Text>>& pairs);
