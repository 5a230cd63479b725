#include "sky/nutation.h"

#include <array>
#include <cmath>

#include "sky/rotation.h"
#include "sky/time_scales.h"

namespace yearevents::sky {
namespace {

// A term (s0 + s1 T) sin(d D + m M + mPrime M' + f F + omega Omega), in 0.0001".
struct NutationTerm {
  int d;
  int m;
  int mPrime;
  int f;
  int omega;
  double s0;
  double s1;
};

constexpr std::array<NutationTerm, 63> nutationTerms{{
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},
    {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
    {-2, 0, 2, 0, 1, 4, 0},
    {-2, 1, 0, 2, 1, 4, 0},
    {0, 0, 1, -2, 0, 4, 0},
    {-1, 0, 1, 0, 0, -4, 0},
    {-2, 1, 0, 0, 0, -4, 0},
    {1, 0, 0, 0, 0, -4, 0},
    {0, 0, 1, 2, 0, 3, 0},
    {0, 0, -2, 2, 2, -3, 0},
    {-1, -1, 1, 0, 0, -3, 0},
    {0, 1, 1, 0, 0, -3, 0},
    {0, -1, 1, 2, 2, -3, 0},
    {2, -1, -1, 2, 2, -3, 0},
    {0, 0, 3, 2, 2, -3, 0},
    {2, -1, 0, 2, 2, -3, 0},
}};

// The table's unit, arcseconds.
constexpr double termUnit = 0.0001;

}  // namespace

double nutationInLongitude(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  // The Moon's mean elongation from the Sun, the mean anomalies of Sun and
  // Moon, the Moon's argument of latitude and its node, degrees.
  const double d = reducedDegrees(297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474);
  const double m = reducedDegrees(357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000);
  const double mPrime = reducedDegrees(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250);
  const double f = reducedDegrees(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270);
  const double omega = reducedDegrees(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000);
  const Multiples<2> dRotations(radians(d));
  const Multiples<2> mRotations(radians(m));
  const Multiples<3> mPrimeRotations(radians(mPrime));
  const Multiples<2> fRotations(radians(f));
  const Multiples<2> omegaRotations(radians(omega));
  double sum = 0;
  for (const NutationTerm& term : nutationTerms) {
    const Rotation argument = dRotations[term.d] * mRotations[term.m] *
                              mPrimeRotations[term.mPrime] * fRotations[term.f] *
                              omegaRotations[term.omega];
    sum += (term.s0 + term.s1 * t) * argument.sin;
  }
  return sum * termUnit;
}

}  // namespace yearevents::sky
