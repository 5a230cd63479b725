// Instants of the equinoxes and solstices.
#pragma once

#include <cstdint>

namespace yearevents::sky {

// The season points in the order of the year, each named by the Sun's
// apparent longitude at it: 0, 90, 180 and 270 degrees.
enum class SeasonPoint { Vernal, Summer, Autumnal, Winter };

// The Sun's apparent longitude at a season point, degrees.
constexpr double seasonLongitude(SeasonPoint point) {
  return 90.0 * static_cast<double>(static_cast<int>(point));
}

// Given a season point and an astronomical year (0 is 1 BC), returns the JDE
// (TT) of the mean season point, JDE0, from the polynomials in the year for
// -1000..1000 and 1000..3000 (Meeus ch. 27); outside them the nearer one is
// carried on, and serves as a first guess only.
double meanSeasonJde(SeasonPoint point, std::int32_t astronomicalYear);

// The same with the periodic terms (the 24 terms of Meeus ch. 27): good to
// about a minute within -1000..3000, an hour off at -4000.
double approximateSeasonJde(SeasonPoint point, std::int32_t astronomicalYear);

// Given a season point and an astronomical year, returns the JDE (TT) at which
// the Sun's apparent longitude reaches the point's longitude.
//
// Notes: Newton's method on the apparent longitude from the VSOP87 Earth
// series, started at approximateSeasonJde; one step suffices where the first
// guess is within a few minutes, further steps are taken only while the step
// exceeds that. The result is the root to well under a second.
double trueSeasonJde(SeasonPoint point, std::int32_t astronomicalYear);

// Given a season point and a JDE, returns the JDE of the true season point nearest to it.
double nearestSeasonJde(SeasonPoint point, double jde);

}  // namespace yearevents::sky
