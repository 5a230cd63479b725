// The walk over every day of a typed year, in calendar order, running the
// six event tests on each day and writing an entry at once for each hit.
#pragma once

#include <array>
#include <cstdint>

#include "astro/lunar.h"
#include "astro/season.h"
#include "calendar/calendar.h"
#include "console/console.h"
#include "dialogue/entry_writers.h"
#include "dialogue/texts.h"

namespace yearevents {

// The ten days that the 1582 reform left out.
constexpr bool droppedByReform(CalendarDate date) {
  return date.year == 1582 && date.month == 10 && date.day >= 5 && date.day <= 14;
}

struct MoonTest {
  LunarPhase phase;
  std::string_view label;
};

// The moon tests in the order the scan runs them, first on every day.
inline constexpr std::array<MoonTest, 2> moonTests{{
    {LunarPhase::Full, texts::fullMoonLabel},
    {LunarPhase::New, texts::newMoonLabel},
}};

struct SeasonTest {
  SeasonPoint point;
  std::string_view label;
};

// The season tests in the order the scan runs them, after the two moon tests.
inline constexpr std::array<SeasonTest, 4> seasonTests{{
    {SeasonPoint::Vernal, texts::vernalLabel},
    {SeasonPoint::Summer, texts::summerLabel},
    {SeasonPoint::Autumnal, texts::autumnalLabel},
    {SeasonPoint::Winter, texts::winterLabel},
}};

// Day counts of one event that surely carry no instant of it, so that the
// scan can pass them over without the exact test. Only counts above the last
// tested one are passed over: where counts jump back (a day number wrapping
// around in 32 bits) or repeat (the year 0), the test runs again.
class QuietDays {
 public:
  bool passesOver(std::int32_t count) const { return count > tested_ && count < quietUntil_; }
  void tested(std::int32_t count, std::int32_t quietDaysAfter) {
    tested_ = count;
    quietUntil_ = std::int64_t{count} + 1 + quietDaysAfter;
  }

 private:
  std::int64_t tested_ = INT64_MAX;
  std::int64_t quietUntil_ = INT64_MIN;
};

// Writes the report of `year` to `screen` (anything with
// `console::Status write(std::string_view)`), stopping at the first write
// that does not succeed and giving its status.
//
// A season point's year lengths depend only on the point and the typed year,
// and a reference date's day number is a constant, so both are taken once per
// scan; each day's count is then its day number minus the reference's, the
// same value the calendar's day difference gives. After a day without its
// event, the days that surely lie outside the event's window are passed over.
template <Edition E, class Screen>
console::Status scanYear(Year year, Screen& screen) {
  using console::Status;
  std::array<SeasonYear, seasonTests.size()> lengths{};
  std::array<Real, seasonTests.size()> dailyGrowth{};
  for (std::size_t i = 0; i < seasonTests.size(); ++i) {
    lengths[i] = seasonYear(seasonTests[i].point, year);
    dailyGrowth[i] = lengths[i].windowLength / lengths[i].divisor;
  }
  std::array<QuietDays, moonTests.size()> quietMoon{};
  std::array<QuietDays, seasonTests.size()> quietSeason{};

  for (std::int32_t month = 1; month <= 12; ++month) {
    const std::int32_t bound = daysInMonth<E>(month, year);
    for (std::int32_t day = 1; day <= bound; ++day) {
      const CalendarDate date{day, month, year};
      if (droppedByReform(date)) continue;
      const DayNumber number = dayNumber<E>(date);

      for (std::size_t i = 0; i < moonTests.size(); ++i) {
        const LunarPhase phase = moonTests[i].phase;
        const std::int32_t count = wrapSub(number, lunarReferenceDayNumber(phase));
        if (quietMoon[i].passesOver(count)) continue;
        const LunarResult hit = lunarTestOnDayCount(phase, count);
        quietMoon[i].tested(
            count, hit.found ? 0 : daysSurelyOutsideWindow(hit.remainder, model::synodicMonth, 1));
        if (!hit.found) continue;
        if (const Status s = writeEventLine(screen, moonTests[i].label, date); s != Status::Ok)
          return s;
      }
      for (std::size_t i = 0; i < seasonTests.size(); ++i) {
        const SeasonPoint point = seasonTests[i].point;
        const std::int32_t count = wrapSub(number, seasonReferenceDayNumber(point));
        if (quietSeason[i].passesOver(count)) continue;
        const SeasonResult hit = seasonPointOnDayCount(point, lengths[i], count);
        quietSeason[i].tested(
            count, hit.found ? 0
                             : daysSurelyOutsideWindow(hit.remainder, lengths[i].windowLength,
                                                       dailyGrowth[i]));
        if (!hit.found) continue;
        if (const Status s = writeSeasonLine(screen, seasonTests[i].label, date, hit.time.hours,
                                             hit.time.minutes);
            s != Status::Ok)
          return s;
      }
    }
  }
  return Status::Ok;
}

}  // namespace yearevents
