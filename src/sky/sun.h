// The Sun's apparent geocentric longitude.
#pragma once

namespace yearevents::sky {

struct ApparentSun {
  double longitude;  // degrees in [0, 360), apparent, of the date
  double rate;       // degrees per day, the Sun's motion in longitude at that instant
};

// Given a JDE (TT), returns the Sun's apparent longitude: geometric from the
// VSOP87 Earth series, referred to the FK5 system, with the nutation in
// longitude and the annual aberration (-20.4898" / R).
//
// Notes: the rate is the mean motion scaled by the inverse square of the
// radius vector (the law of areas); it leaves out the Moon's small pull on the
// Earth (about 0.04% of the rate), which is all a root-finding step needs.
ApparentSun apparentSun(double jde);

}  // namespace yearevents::sky
