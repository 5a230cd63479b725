// The true sky beside a model event: the true event of the same kind nearest
// to the model's instant, as a civil date and time of Jerusalem mean solar
// time in the report's own calendar, and as an instant of UT.
#pragma once

#include <cmath>
#include <cstdint>

#include "astro/lunar.h"
#include "astro/model_constants.h"
#include "astro/year_events.h"
#include "calendar/calendar.h"
#include "calendar/date_of_day.h"
#include "sky/time_scales.h"
#include "sky/true_event.h"

namespace yearevents::sky {

// A time of day to the minute, and the day it falls on.
struct DayAndMinute {
  std::int64_t julianDay;  // the Julian Day Number of the civil day
  std::int32_t hours;      // [0, 23]
  std::int32_t minutes;    // [0, 59]
};

// Given a Julian Date, returns its civil day (from midnight) and its time,
// rounded to the minute, a rounding up to midnight moving on to the next day.
inline DayAndMinute toTheMinute(double jd) {
  constexpr double minutesPerDay = 1440;
  const auto minute = static_cast<std::int64_t>(std::floor((jd + 0.5) * minutesPerDay + 0.5));
  const std::int64_t day = minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
  const std::int64_t ofDay = minute - day * 1440;  // [0, 1439]
  return {day, static_cast<std::int32_t>(ofDay / 60), static_cast<std::int32_t>(ofDay % 60)};
}

struct SkyBeside {
  CalendarDate date;         // the civil date in Jerusalem mean solar time
  DayAndMinute local;        // its Julian Day Number and time of day
  DayAndMinute universal;    // the instant in UT
  std::int64_t deltaT;       // seconds, rounded
  std::int64_t deltaTSigma;  // seconds, rounded
  std::int64_t dayOffset;    // the true day's number minus the model's
};

namespace beside_detail {

constexpr EventKind skyKindOf(yearevents::EventKind kind) {
  return static_cast<EventKind>(static_cast<int>(kind));
}
static_assert(skyKindOf(yearevents::EventKind::FullMoon) == EventKind::FullMoon &&
              skyKindOf(yearevents::EventKind::Winter) == EventKind::Winter);

// The model's instant of a moon phase, in days after the noon of its day:
// the remainder r says how far before that noon it lies, or, beyond the
// window's far edge, a period later.
inline double moonInstantAfterNoon(LunarPhase phase, std::int32_t count) {
  const double r = lunarRemainder(phase, count);
  if (r > 0.5) return model::synodicMonth - r;
  if (r < -0.5) return -model::synodicMonth - r;
  return -r;
}

}  // namespace beside_detail

// The model's instant of an event as a Julian Date of Jerusalem mean solar
// time: a season point's at its time of day, a moon phase's from its day
// count. For the years whose day counts are exact.
inline double modelInstant(const yearevents::Event& event) {
  const double noon = static_cast<double>(std::int64_t{event.dayNumber} + julianDayOfDayZero);
  if (isSeasonPoint(event.kind)) {
    const double hours = event.time.hours + event.time.minutes / 60;
    return noon - 0.5 + hours / 24;
  }
  const LunarPhase phase =
      event.kind == yearevents::EventKind::FullMoon ? LunarPhase::Full : LunarPhase::New;
  const std::int32_t count =
      wrapSub(event.dayNumber, model::lunarPhaseModel(phase).referenceDayNumber);
  return noon + beside_detail::moonInstantAfterNoon(phase, count);
}

// The true event paired with a model event of the edition, for the
// supported years.
template <Edition E>
SkyBeside skyBeside(const yearevents::Event& event) {
  const double modelUt = modelInstant(event) - jerusalemLongitude / 360.0;
  const TrueEvent sky = nearestTrueEvent(beside_detail::skyKindOf(event.kind), modelUt);
  const DayAndMinute local = toTheMinute(jerusalemMeanTime(sky.jdUt));
  const auto skyDay = static_cast<DayNumber>(local.julianDay - julianDayOfDayZero);
  return {dateOfDayNumber<E>(skyDay),
          local,
          toTheMinute(sky.jdUt),
          std::llround(sky.deltaT),
          std::llround(sky.deltaTSigma),
          local.julianDay - (std::int64_t{event.dayNumber} + julianDayOfDayZero)};
}

}  // namespace yearevents::sky
