#include "report/numbers.h"

#include <cmath>

double RoundForDisplay(double value, int decimals) {
  if (value == 0) return 0;
  double magnitude = std::fabs(value);
  double scale = std::pow(10.0, decimals);
  double scaled = magnitude * scale + 1e-12;
  double whole = std::floor(scaled);
  if (scaled - whole >= 0.5) whole += 1;
  double rounded = whole / scale;
  return value < 0 ? -rounded : rounded;
}

bool IsWholeNumber(double value) { return std::fabs(std::trunc(value) - value) <= 1e-7; }

Text FormatGigabytes(double value) {
  double rounded = TextToNumber(NumberToText(RoundForDisplay(value, 1)));
  if (IsWholeNumber(rounded)) return IntegerToText(static_cast<long long>(std::trunc(rounded)));
  return NumberToText(rounded);
}

int CountLines(const Text& text) {
  if (text.empty()) return 0;
  int lines = 0;
  for (char c : text)
    if (c == '\n') ++lines;
  if (text.back() != '\n') ++lines;
  return lines;
}
