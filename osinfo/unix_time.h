// Install dates: a Unix time given as decimal text, shown on a fixed UTC+8
// clock.
#pragma once
#include "base/text.h"

// Seconds since 1970 as decimal text to "yyyy-MM-dd HH:mm:ss" counted from
// 1970-01-01 08:00:00 (UTC+8 whatever the machine's time zone). With
// use24HourClock 0 the hours run 01 to 12. "" when the text holds no number
// or the date falls outside the years 100 to 9999.
Text FormatUnixTime(const Text& time, int use24HourClock);
