// The two rules shared by every event test: the sign-keeping fractional part
// and the half-day window around a day's noon.
#pragma once

#include <cstdint>

#include "astro/model_constants.h"

namespace yearevents {

using model::Real;

// Fractional part toward zero: x minus x truncated, keeping the sign of x
// (frac(-1.25) = -0.25). Remainders before a reference date stay negative.
constexpr Real frac(Real x) {
  // Every double of magnitude 2^52 or more is whole; below that the cast is exact.
  constexpr Real allWhole = 4503599627370496.0;  // 2^52
  if (x >= allWhole || x <= -allWhole) return 0;
  return x - static_cast<Real>(static_cast<long long>(x));
}

// Whether a model instant lies within half a day of the day's noon, given the
// signed remainder r (days) and the event's period. |r| = 0.5 is inside;
// |r| = period - 0.5 is outside, so consecutive days' windows never overlap.
constexpr bool inHalfDayWindow(Real r, Real period) {
  const Real distance = r < 0 ? -r : r;
  return distance <= 0.5 || distance > period - 0.5;
}

}  // namespace yearevents
