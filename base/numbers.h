// Number helpers of the report: rounding for display and the GB texts.
#pragma once
#include "base/text.h"

// Rounds to `decimals` places, halves away from zero (1e-12 is added to the
// scaled magnitude first, so 0.05 rounds up despite its binary form).
double RoundForDisplay(double value, int decimals);

// True when the value differs from its truncated integer part by 1e-7 or less.
bool IsWholeNumber(double value);

// One decimal place; whole values without a decimal point ("16", "15.8").
Text FormatGigabytes(double value);

// Truncates toward zero into a 64-bit integer. Values beyond its range are
// held at the nearest end and NaN gives 0: numbers read from tool output can
// be anything ("1e999"), and converting those directly is undefined.
long long TruncateToInteger(double value);
// The same into an int.
int TruncateToInt(double value);

// Number of LF bytes, plus one when the text does not end with LF; 0 for "".
int CountLines(const Text& text);
