// The walk over every day of a typed year, in calendar order, running the
// six event tests on each day and writing an entry at once for each hit.
#pragma once

#include <array>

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

// Writes the report of `year` to `screen` (anything with
// `console::Status write(std::string_view)`), stopping at the first write
// that does not succeed and giving its status.
//
// A season point's year lengths depend only on the point and the typed year,
// and a reference date's day number is a constant, so both are taken once per
// scan; each day's count is then its day number minus the reference's, the
// same value the calendar's day difference gives.
template <Edition E, class Screen>
console::Status scanYear(Year year, Screen& screen) {
  using console::Status;
  std::array<SeasonYear, seasonTests.size()> lengths{};
  for (std::size_t i = 0; i < seasonTests.size(); ++i)
    lengths[i] = seasonYear(seasonTests[i].point, year);

  for (std::int32_t month = 1; month <= 12; ++month) {
    const std::int32_t bound = daysInMonth<E>(month, year);
    for (std::int32_t day = 1; day <= bound; ++day) {
      const CalendarDate date{day, month, year};
      if (droppedByReform(date)) continue;
      const DayNumber number = dayNumber<E>(date);

      for (const auto& [phase, label] : {std::pair{LunarPhase::Full, texts::fullMoonLabel},
                                         std::pair{LunarPhase::New, texts::newMoonLabel}}) {
        if (!lunarPhaseOnDayCount(phase, wrapSub(number, lunarReferenceDayNumber(phase))))
          continue;
        if (const Status s = writeEventLine(screen, label, date); s != Status::Ok) return s;
      }
      for (std::size_t i = 0; i < seasonTests.size(); ++i) {
        const SeasonPoint point = seasonTests[i].point;
        const SeasonResult hit = seasonPointOnDayCount(
            point, lengths[i], wrapSub(number, seasonReferenceDayNumber(point)));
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
