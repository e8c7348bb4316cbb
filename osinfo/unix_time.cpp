#include "osinfo/unix_time.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void CivilFromDays(long long days, long long& year, int& month, int& day) {
  days += 719468;
  long long era = (days >= 0 ? days : days - 146096) / 146097;
  long long dayOfEra = days - era * 146097;
  long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long long monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// The leading decimal integer after blanks, with an optional sign.
bool ReadInteger(const Text& text, long long& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  size_t first = i;
  unsigned long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude > 100000000000000ull) return false;  // far beyond year 9999
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (i == first) return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

}  // namespace

Text FormatUnixTime(const Text& time, int use24HourClock) {
  long long seconds = 0;
  if (!ReadInteger(time, seconds)) return "";
  const long long kSecondsPerDay = 86400;
  long long local = seconds + 8 * 3600;
  long long days = local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
  long long secondOfDay = local - days * kSecondsPerDay;
  long long year = 0;
  int month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  if (year < 100 || year > 9999) return "";
  int hour = static_cast<int>(secondOfDay / 3600);
  int minute = static_cast<int>(secondOfDay / 60 % 60);
  int second = static_cast<int>(secondOfDay % 60);
  if (!use24HourClock) hour = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year), month,
                day, hour, minute, second);
  return buffer;
}
