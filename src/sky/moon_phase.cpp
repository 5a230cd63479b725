#include "sky/moon_phase.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "sky/rotation.h"
#include "sky/time_scales.h"

namespace yearevents::sky {
namespace {

// JDE of the mean new moon k = 0 (2000 January 6).
constexpr double meanNewMoonEpoch = 2451550.09766;
// Mean synodic month, days.
constexpr double meanSynodicMonth = 29.530588861;
// Lunations in a Julian century: T = k / lunationsPerCentury.
constexpr double lunationsPerCentury = 1236.85;
// The most the true phase lies from its mean, days, with room to spare.
constexpr double greatestInequality = 0.75;

// A periodic term: coefficients in days for new and full moon, times E to a
// power, times the sine of m M + mPrime M' + f F + omega Omega.
struct PhaseTerm {
  double newMoon;
  double fullMoon;
  int eccentricityPower;
  int m;
  int mPrime;
  int f;
  int omega;
};

constexpr std::array<PhaseTerm, 25> phaseTerms{{
    {-0.40720, -0.40614, 0, 0, 1, 0, 0},   {0.17241, 0.17302, 1, 1, 0, 0, 0},
    {0.01608, 0.01614, 0, 0, 2, 0, 0},     {0.01039, 0.01043, 0, 0, 0, 2, 0},
    {0.00739, 0.00734, 1, -1, 1, 0, 0},    {-0.00514, -0.00515, 1, 1, 1, 0, 0},
    {0.00208, 0.00209, 2, 2, 0, 0, 0},     {-0.00111, -0.00111, 0, 0, 1, -2, 0},
    {-0.00057, -0.00057, 0, 0, 1, 2, 0},   {0.00056, 0.00056, 1, 1, 2, 0, 0},
    {-0.00042, -0.00042, 0, 0, 3, 0, 0},   {0.00042, 0.00042, 1, 1, 0, 2, 0},
    {0.00038, 0.00038, 1, 1, 0, -2, 0},    {-0.00024, -0.00024, 1, -1, 2, 0, 0},
    {-0.00017, -0.00017, 0, 0, 0, 0, 1},   {-0.00007, -0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0.00004, 0, 0, 2, -2, 0},    {0.00004, 0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0.00003, 0, 1, 1, -2, 0},    {0.00003, 0.00003, 0, 0, 2, 2, 0},
    {-0.00003, -0.00003, 0, 1, 1, 2, 0},   {0.00003, 0.00003, 0, -1, 1, 2, 0},
    {-0.00002, -0.00002, 0, -1, 1, -2, 0}, {-0.00002, -0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0.00002, 0, 0, 4, 0, 0},
}};

// A planetary term: amplitude in days times the sine of (phase + rate k) degrees.
struct PlanetaryTerm {
  double amplitude;
  double phase;
  double rate;
};

constexpr std::array<PlanetaryTerm, 14> planetaryTerms{{
    {0.000325, 299.77, 0.107408},  // and -0.009173 T^2 in the argument, below
    {0.000165, 251.88, 0.016321},
    {0.000164, 251.83, 26.651886},
    {0.000126, 349.42, 36.412478},
    {0.000110, 84.66, 18.206239},
    {0.000062, 141.74, 53.303771},
    {0.000060, 207.14, 2.453732},
    {0.000056, 154.84, 7.306860},
    {0.000047, 34.52, 27.261239},
    {0.000042, 207.19, 0.121824},
    {0.000040, 291.34, 1.844379},
    {0.000037, 161.72, 24.198154},
    {0.000035, 239.56, 25.513099},
    {0.000023, 331.55, 3.592518},
}};
// The quadratic part of the first planetary argument, degrees per century squared.
constexpr double firstPlanetaryQuadratic = -0.009173;

constexpr double phaseOffset(MoonPhase phase) { return phase == MoonPhase::Full ? 0.5 : 0.0; }

// The mean elements at lunation k, degrees, and the eccentricity factor.
struct MeanElements {
  double m;       // the Sun's mean anomaly
  double mPrime;  // the Moon's mean anomaly
  double f;       // the Moon's argument of latitude
  double omega;   // the longitude of the Moon's ascending node
  double e;       // the eccentricity factor of the Earth's orbit
};

MeanElements meanElements(double k, double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  return {
      reducedDegrees(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3),
      reducedDegrees(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 -
                     0.000000058 * t4),
      reducedDegrees(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 +
                     0.000000011 * t4),
      reducedDegrees(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3),
      1.0 - 0.002516 * t - 0.0000074 * t2,
  };
}

}  // namespace

double nearestLunation(MoonPhase phase, double jde) {
  const double offset = phaseOffset(phase);
  return std::round((jde - meanNewMoonEpoch) / meanSynodicMonth - offset) + offset;
}

double meanPhaseJde(double k) {
  const double t = k / lunationsPerCentury;
  const double t2 = t * t;
  return meanNewMoonEpoch + meanSynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t2 * t +
         0.00000000073 * t2 * t2;
}

double truePhaseJde(MoonPhase phase, double k) {
  const double t = k / lunationsPerCentury;
  const MeanElements el = meanElements(k, t);
  const bool full = phase == MoonPhase::Full;
  const Multiples<3> m(radians(el.m));
  const Multiples<4> mPrime(radians(el.mPrime));
  const Multiples<2> f(radians(el.f));
  const Multiples<1> omega(radians(el.omega));
  const std::array<double, 3> ePowers{1.0, el.e, el.e * el.e};
  double periodic = 0;
  for (const PhaseTerm& term : phaseTerms) {
    const double sine = (m[term.m] * mPrime[term.mPrime] * f[term.f] * omega[term.omega]).sin;
    const double coefficient = full ? term.fullMoon : term.newMoon;
    periodic += coefficient * ePowers[static_cast<std::size_t>(term.eccentricityPower)] * sine;
  }
  double planetary = 0;
  for (const PlanetaryTerm& term : planetaryTerms) {
    double argument = term.phase + term.rate * k;
    if (&term == &planetaryTerms.front()) argument += firstPlanetaryQuadratic * t * t;
    planetary += term.amplitude * sinDegrees(argument);
  }
  return meanPhaseJde(k) + periodic + planetary;
}

double nearestPhaseJde(MoonPhase phase, double jde) {
  const double k = nearestLunation(phase, jde);
  const double candidate = truePhaseJde(phase, k);
  // Only near the middle between two mean phases can the neighbour be nearer.
  if (std::abs(jde - candidate) < meanSynodicMonth / 2 - 2 * greatestInequality) return candidate;
  const double neighbour = truePhaseJde(phase, jde > candidate ? k + 1 : k - 1);
  return std::abs(jde - neighbour) < std::abs(jde - candidate) ? neighbour : candidate;
}

}  // namespace yearevents::sky
