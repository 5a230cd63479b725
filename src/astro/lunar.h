// Full and new moon: a strictly periodic model of 29.53059 days counted from
// one reference occurrence of each phase, with no other correction.
#pragma once

#include "astro/model_constants.h"
#include "astro/window.h"
#include "calendar/calendar.h"

namespace yearevents {

enum class LunarPhase { Full, New };

// The day whose noon the phase's day counts start from.
constexpr CalendarDate lunarReferenceDate(LunarPhase phase) {
  return phase == LunarPhase::Full ? CalendarDate{9, 2, 1990} : CalendarDate{24, 10, 1995};
}

// Day number of that reference date, the same in both editions.
constexpr DayNumber lunarReferenceDayNumber(LunarPhase phase) {
  return phase == LunarPhase::Full ? 726508 : 728591;
}

static_assert(dayNumber<Edition::Julian>(lunarReferenceDate(LunarPhase::Full)) ==
              lunarReferenceDayNumber(LunarPhase::Full));
static_assert(dayNumber<Edition::Gregorian>(lunarReferenceDate(LunarPhase::New)) ==
              lunarReferenceDayNumber(LunarPhase::New));

// Time of the reference occurrence after the reference date's noon, days.
constexpr Real lunarReferenceOffset(LunarPhase phase) {
  return phase == LunarPhase::Full ? model::fullMoonOffset : model::newMoonOffset;
}

// Given d, the day count from the reference date's noon to a day's noon,
// returns the signed remainder r in days: for a day at or after the reference
// occurrence the time from the latest model instant to that noon (0 <= r < P),
// before it minus the time from the noon to the next instant (-P < r <= 0).
// Formed by truncating division, not by a floored modulo.
constexpr Real lunarRemainder(LunarPhase phase, std::int32_t d) {
  const Real x = static_cast<Real>(d) - lunarReferenceOffset(phase);
  const Real q = x / model::synodicMonth;
  return frac(q) * model::synodicMonth;
}

struct LunarResult {
  bool found;
  Real remainder;  // r of the day, in days
};

// Whether the phase falls on the day d days after its reference date.
constexpr LunarResult lunarTestOnDayCount(LunarPhase phase, std::int32_t d) {
  const Real r = lunarRemainder(phase, d);
  return {inHalfDayWindow(r, model::synodicMonth), r};
}

constexpr bool lunarPhaseOnDayCount(LunarPhase phase, std::int32_t d) {
  return lunarTestOnDayCount(phase, d).found;
}

// Whether the phase falls on the date, by the edition's calendar.
template <Edition E>
constexpr bool lunarPhaseOnDay(LunarPhase phase, CalendarDate date) {
  return lunarPhaseOnDayCount(phase, daysBetween<E>(date, lunarReferenceDate(phase)));
}

}  // namespace yearevents
