// Nutation in longitude.
#pragma once

namespace yearevents::sky {

// Given Julian centuries of TT from J2000.0, returns the nutation in
// longitude, Delta psi, in arcseconds.
//
// Notes: the 63 terms of the 1980 IAU theory in the five fundamental
// arguments D, M, M', F and Omega (Meeus ch. 22); accurate to 0.0003" near
// the present. Far from it the cubic terms of the arguments grow, so the
// phase of the short-period terms drifts; the nutation itself stays bounded
// (about 17").
double nutationInLongitude(double t);

}  // namespace yearevents::sky
