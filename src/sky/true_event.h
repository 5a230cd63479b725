// The true instant of an event, for setting beside the model's date.
#pragma once

#include <cstdint>

namespace yearevents::sky {

// The six events, in the order the report tests them.
enum class EventKind { FullMoon, NewMoon, Vernal, Summer, Autumnal, Winter };

// The years, as typed (1 BC is -1), for which the true instants are given.
struct YearRange {
  std::int32_t first;
  std::int32_t last;
};
inline constexpr YearRange supportedYears{-4000, 8000};

constexpr bool isSupportedYear(std::int32_t year) {
  return year >= supportedYears.first && year <= supportedYears.last;
}

struct TrueEvent {
  double jde;          // the instant in TT, Julian Date
  double jdUt;         // the same instant in UT, jde - deltaT / 86400
  double deltaT;       // TT - UT at the instant, seconds
  double deltaTSigma;  // uncertainty of deltaT (one standard deviation), seconds
};

// Given an event kind and an approximate instant in UT (Julian Date), returns
// the true event of that kind nearest to it in time: the same moon phase, or
// the same season point.
//
// Notes: the approximate instant is taken to TT with Delta T before the
// search, which matters far from the present (Delta T is about 1.3 days at
// 4000 BC). Meant for the supported years; outside them the series lose
// their accuracy, and nothing else.
TrueEvent nearestTrueEvent(EventKind kind, double approximateJdUt);

// The true event at a given instant in TT, with Delta T and its uncertainty.
TrueEvent trueEventAt(double jde);

}  // namespace yearevents::sky
