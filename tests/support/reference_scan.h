// The report as the plain day walk gives it: every day of the year in
// calendar order, the six exact day tests on each, each hit recorded at once.
// The program computes its events directly from the model instants; this walk
// is the reference they must equal.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "astro/lunar.h"
#include "astro/season.h"
#include "astro/year_events.h"
#include "calendar/calendar.h"

namespace yearevents::support {

template <Edition E>
std::vector<Event> eventsDayByDay(Year year) {
  std::vector<Event> events;
  // The year lengths depend only on the point and the typed year.
  std::array<SeasonYear, 4> lengths{};
  for (std::size_t i = 0; i < lengths.size(); ++i)
    lengths[i] = seasonYear(static_cast<SeasonPoint>(i), year);
  forEachDay<E>(year, [&](CalendarDate date) {
    for (const LunarPhase phase : {LunarPhase::Full, LunarPhase::New})
      if (lunarPhaseOnDay<E>(phase, date))
        events.push_back({phase == LunarPhase::Full ? EventKind::FullMoon : EventKind::NewMoon,
                          date,
                          dayNumber<E>(date),
                          {0, 0}});
    for (const SeasonPoint point :
         {SeasonPoint::Vernal, SeasonPoint::Summer, SeasonPoint::Autumnal, SeasonPoint::Winter}) {
      const SeasonResult hit =
          seasonPointOnDayCount(point, lengths[static_cast<std::size_t>(point)],
                                daysBetween<E>(date, seasonReferenceDate(point)));
      if (hit.found) events.push_back({eventKindOf(point), date, dayNumber<E>(date), hit.time});
    }
  });
  return events;
}

}  // namespace yearevents::support
