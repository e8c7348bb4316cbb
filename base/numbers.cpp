/*
 * Rounds doubles for display, prints GB values, converts doubles to integers with clamping and
 * counts text lines.
 */
#include "base/numbers.h"

#include <climits>
#include <cmath>

double RoundForDisplay(double value, int decimals) {
  if (value == 0) return 0;
  double magnitude = std::fabs(value);
  double scale = std::pow(10.0, decimals);
  double scaled = magnitude * scale + 1e-12;
  // Too large to carry any fraction (or not a number): nothing to round.
  if (!std::isfinite(scaled)) return value;
  double whole = std::floor(scaled);
  // Example: 0.25 at one place scales to 2.5, floor 2, remainder 0.5, so 3 and then 0.3.
  if (scaled - whole >= 0.5) whole += 1;
  double rounded = whole / scale;
  return value < 0 ? -rounded : rounded;
}

bool IsWholeNumber(double value) { return std::fabs(std::trunc(value) - value) <= 1e-7; }

Text FormatGigabytes(double value) {
  // Example: 1023.96 rounds to 1024, which counts as whole, so the text has no decimal point.
  double rounded = TextToNumber(NumberToText(RoundForDisplay(value, 1)));
  if (IsWholeNumber(rounded)) return IntegerToText(TruncateToInteger(rounded));
  return NumberToText(rounded);
}

long long TruncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; every double below it fits.
  if (value >= 9223372036854775808.0) return LLONG_MAX;
  if (value <= -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(value);
}

int TruncateToInt(double value) {
  long long whole = TruncateToInteger(value);
  // Clamps after the 64-bit truncation, so 3e9 gives INT_MAX.
  if (whole > INT_MAX) return INT_MAX;
  if (whole < INT_MIN) return INT_MIN;
  return static_cast<int>(whole);
}

int CountLines(const Text& text) {
  if (text.empty()) return 0;
  int lines = 0;
  for (char c : text)
    if (c == '\n') ++lines;
  // A last line without LF still counts, and a text ending in LF gets no extra empty line.
  if (text.back() != '\n') ++lines;
  return lines;
}
