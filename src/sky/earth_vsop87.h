// The Earth's heliocentric position from the VSOP87 series as abridged by
// Meeus (Astronomical Algorithms, appendix III): ecliptic and equinox of the
// date, dynamical (VSOP) frame.
#pragma once

namespace yearevents::sky {

struct HeliocentricPosition {
  double longitude;  // radians, not reduced
  double latitude;   // radians
  double radius;     // astronomical units
};

// Given Julian millennia of TT from J2000.0, returns the Earth's heliocentric
// longitude L, latitude B and radius vector R.
HeliocentricPosition earthPosition(double tau);

}  // namespace yearevents::sky
