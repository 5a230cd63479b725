// Full and new moon: a strictly periodic model of 29.53059 days counted from
// one reference occurrence of each phase, with no other correction.
#pragma once

#include "astro/model_constants.h"
#include "astro/window.h"
#include "calendar/calendar.h"

namespace yearevents {

// The day whose noon the phase's day counts start from.
constexpr CalendarDate lunarReferenceDate(LunarPhase phase) {
  return model::lunarPhaseModel(phase).referenceDate;
}

// Given d, the day count from the reference date's noon to a day's noon,
// returns the signed remainder r in days: for a day at or after the reference
// occurrence the time from the latest model instant to that noon (0 <= r < P),
// before it minus the time from the noon to the next instant (-P < r <= 0).
// Formed by truncating division, not by a floored modulo.
constexpr Real lunarRemainder(LunarPhase phase, std::int32_t d) {
  const Real x = static_cast<Real>(d) - model::lunarPhaseModel(phase).referenceOffset;
  const Real q = x / model::synodicMonth;
  return frac(q) * model::synodicMonth;
}

// Whether the phase falls on the day d days after its reference date.
constexpr bool lunarPhaseOnDayCount(LunarPhase phase, std::int32_t d) {
  return inHalfDayWindow(lunarRemainder(phase, d), model::synodicMonth);
}

// Whether the phase falls on the date, by the edition's calendar.
template <Edition E>
constexpr bool lunarPhaseOnDay(LunarPhase phase, CalendarDate date) {
  return lunarPhaseOnDayCount(phase, daysBetween<E>(date, lunarReferenceDate(phase)));
}

}  // namespace yearevents
