// Instants of the true new and full moons.
#pragma once

namespace yearevents::sky {

enum class MoonPhase { New, Full };

// Given a JDE, returns the lunation number k of the mean phase nearest to it:
// whole for a new moon, a whole number plus one half for a full moon; k = 0 is
// the new moon of 2000 January 6.
double nearestLunation(MoonPhase phase, double jde);

// Given a lunation number k (see nearestLunation), returns the JDE (TT) of
// the mean phase.
double meanPhaseJde(double k);

// Given a phase and its lunation number k, returns the JDE (TT) of the true
// phase: the instant at which the apparent geocentric longitudes of Moon and
// Sun are equal (new) or differ by 180 degrees (full).
//
// Notes: the mean phase with the periodic terms in the mean anomalies of Sun
// and Moon, the Moon's argument of latitude and node, the eccentricity factor E,
// and the fourteen planetary terms. k must belong to the phase (whole for New,
// half for Full).
double truePhaseJde(MoonPhase phase, double k);

// Given a phase and a JDE, returns the JDE of the true phase nearest to it.
double nearestPhaseJde(MoonPhase phase, double jde);

}  // namespace yearevents::sky
