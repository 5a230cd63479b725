// An independent oracle: the Julian Day Number of a date of the proleptic
// Julian or Gregorian calendar, astronomical year numbering (0 is 1 BC),
// computed with floor division over the whole range.
#pragma once

#include <cstdint>

namespace yearevents::support {

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr std::int64_t julianDayNumber(std::int64_t year, int month, int day, bool gregorian) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  const std::int64_t jdn = day + (153 * m + 2) / 5 + 365 * y + floorDiv(y, 4);
  if (gregorian) return jdn - floorDiv(y, 100) + floorDiv(y, 400) - 32045;
  return jdn - 32083;
}

}  // namespace yearevents::support
