// The scanned dates of one year as runs of consecutive day numbers.
//
// Day numbers run on by one from each date to the next (modulo 2^32 outside
// the exact years) except in two years: in 1582 the reform leaves out
// 5 to 14 October, and in the year 0, which has the days of AD 1, both
// 29 February and 1 March have the day number of 1 March AD 1. Every other
// year is one run from 1 January to 31 December.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/calendar.h"

namespace yearevents {

// Consecutive dates of a year whose day numbers follow one another.
struct DayRun {
  std::int32_t firstOrdinal;  // the first date's place among the year's scanned dates, from 0
  DayNumber firstDayNumber;
  std::int32_t length;  // dates in the run
};

struct YearDays {
  std::array<DayRun, 2> runs;
  std::size_t runCount;
};

// The runs of the scanned dates of the year, in calendar order.
template <Edition E>
constexpr YearDays yearDays(Year year) {
  const DayNumber first = dayNumber<E>(CalendarDate{1, 1, year});
  if (year == 0) {
    // 1 January to 29 February (60 dates), then 1 March to 31 December (306).
    return {{{{0, first, 60}, {60, dayNumber<E>(CalendarDate{1, 3, 0}), 306}}}, 2};
  }
  if (year == 1582) {
    // 1 January to 4 October (277 dates), then 15 October to 31 December (78).
    return {{{{0, first, 277}, {277, dayNumber<E>(CalendarDate{15, 10, 1582}), 78}}}, 2};
  }
  const std::int32_t dates = daysInMonth<E>(2, year) == 29 ? 366 : 365;
  return {{{{0, first, dates}, {}}}, 1};
}

// Dates of the year from their ordinals, taken in increasing order: each
// call moves on from the month of the last one.
template <Edition E>
class DateWalk {
 public:
  explicit constexpr DateWalk(Year year) : year_(year), monthEnd_(scannedDays(1)) {}

  constexpr CalendarDate dateAt(std::int32_t ordinal) {
    while (month_ < 12 && ordinal >= monthEnd_) {
      beforeMonth_ = monthEnd_;
      monthEnd_ += scannedDays(++month_);
    }
    const std::int32_t n = ordinal - beforeMonth_;  // [0, 30]
    const bool afterTheGap = year_ == 1582 && month_ == 10 && n >= 4;
    return {afterTheGap ? n + 11 : n + 1, month_, year_};
  }

 private:
  constexpr std::int32_t scannedDays(std::int32_t month) const {
    const std::int32_t days = daysInMonth<E>(month, year_);
    return year_ == 1582 && month == 10 ? days - 10 : days;
  }

  Year year_;
  std::int32_t month_ = 1;
  std::int32_t beforeMonth_ = 0;  // scanned dates before the first of month_
  std::int32_t monthEnd_;         // and up to its last
};

}  // namespace yearevents
