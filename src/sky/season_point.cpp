#include "sky/season_point.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "sky/sun.h"
#include "sky/time_scales.h"

namespace yearevents::sky {
namespace {

// JDE0 as a polynomial in Y (millennia), coefficients in ascending powers, per season point.
using MeanPolynomials = std::array<std::array<double, 5>, 4>;

// For the years -1000..1000, Y = year / 1000.
constexpr MeanPolynomials earlyMean{{
    {1721139.29189, 365242.13740, 0.06134, 0.00111, -0.00071},
    {1721233.25401, 365241.72562, -0.05323, 0.00907, 0.00025},
    {1721325.70455, 365242.49558, -0.11677, -0.00297, 0.00074},
    {1721414.39987, 365242.88257, -0.00769, -0.00933, -0.00006},
}};

// For the years 1000..3000, Y = (year - 2000) / 1000.
constexpr MeanPolynomials lateMean{{
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
}};

// First year of the later polynomials.
constexpr std::int32_t lateMeanFirstYear = 1000;

// A periodic term a cos(b + c T), a in 0.00001 day, b in degrees, c in degrees per century.
struct SeasonTerm {
  double a;
  double b;
  double c;
};

constexpr std::array<SeasonTerm, 24> seasonTerms{{
    {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112}, {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
    {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
    {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
    {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
    {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
    {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
    {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
}};

// The unit of the periodic terms, days.
constexpr double seasonTermUnit = 0.00001;
// Mean tropical year, days.
constexpr double tropicalYear = 365.2422;
// A Newton step at most this long (days, about 4 minutes) leaves a residual
// well under a second: the rate's error is below 0.05%.
constexpr double finalStep = 0.003;
// Steps taken at most; the first guess lies within hours even at the range's ends.
constexpr int maximumSteps = 6;

}  // namespace

double meanSeasonJde(SeasonPoint point, std::int32_t astronomicalYear) {
  const bool late = astronomicalYear >= lateMeanFirstYear;
  const auto& c = (late ? lateMean : earlyMean)[static_cast<std::size_t>(point)];
  const double y = (static_cast<double>(astronomicalYear) - (late ? 2000.0 : 0.0)) / 1000.0;
  return c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * c[4])));
}

double approximateSeasonJde(SeasonPoint point, std::int32_t astronomicalYear) {
  const double jde0 = meanSeasonJde(point, astronomicalYear);
  const double t = julianCenturies(jde0);
  const double w = 35999.373 * t - 2.47;
  const double lambdaFactor = 1 + 0.0334 * cosDegrees(w) + 0.0007 * cosDegrees(2 * w);
  double s = 0;
  for (const SeasonTerm& term : seasonTerms) s += term.a * cosDegrees(term.b + term.c * t);
  return jde0 + seasonTermUnit * s / lambdaFactor;
}

double trueSeasonJde(SeasonPoint point, std::int32_t astronomicalYear) {
  double jde = approximateSeasonJde(point, astronomicalYear);
  const double target = seasonLongitude(point);
  for (int i = 0; i < maximumSteps; ++i) {
    const ApparentSun sun = apparentSun(jde);
    const double step = signedDegrees(target - sun.longitude) / sun.rate;
    jde += step;
    if (std::abs(step) <= finalStep) break;
  }
  return jde;
}

double nearestSeasonJde(SeasonPoint point, double jde) {
  const double first = meanSeasonJde(point, 2000);
  const auto year = static_cast<std::int32_t>(std::lround(2000 + (jde - first) / tropicalYear));
  const double candidate = trueSeasonJde(point, year);
  // The true point lies within a day of the guessed year's; only near half a year can the next be
  // nearer.
  if (std::abs(jde - candidate) < tropicalYear / 2 - 2) return candidate;
  const double neighbour = trueSeasonJde(point, jde > candidate ? year + 1 : year - 1);
  return std::abs(jde - neighbour) < std::abs(jde - candidate) ? neighbour : candidate;
}

}  // namespace yearevents::sky
