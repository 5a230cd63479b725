// The series of the Sun's longitude near the four season points of a year at
// once. The points lie about a quarter of a tropical year apart; the series
// are taken at four instants exactly that far apart, near the points, each
// term's rotation carried from one instant to the next by a fixed step, and
// expanded there in powers of the time from the instant, to be solved for
// the point. A year then costs one rotation a term instead of one a term and
// point and Newton step.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "sky/rotation.h"

namespace yearevents::sky {

// The instants: a quarter of the mean tropical year apart.
inline constexpr std::size_t nearPoints = 4;
inline constexpr double quarterYearDays = 365.2422 / 4;
// How far from its instant each point lies at most, days (2.19 days in the
// supported years: the seasons differ in length by up to four days), with
// room to spare: the expansions hold to 1e-10 of a radian there.
inline constexpr double nearReachDays = 2.5;
// A power beyond the highest that the expansions need: the eighth, for the
// nutation's terms of seven to nine days.
inline constexpr std::size_t nearDegree = 9;

// The coefficients c[j] of delta^j (delta in days from the instant).
using NearSeries = std::array<double, nearDegree + 1>;
using NearYear = std::array<NearSeries, nearPoints>;

// A term a cos(phase + rate t) of a series along the instants (t in days):
// its rotations from the first instant to each of the others and the
// coefficients rate^j / j! of its expansion, up to the power that its
// largest amplitude needs.
struct NearTerm {
  std::array<Rotation, nearPoints - 1> steps;
  std::array<double, nearDegree + 1> rates;
  std::size_t degree;
};

// Given a term's rate (radians a day) and the largest amplitude it reaches
// (radians), returns its steps and its expansion to the power at which the
// next term of the expansion stays below 1e-10 radian over nearReachDays.
constexpr NearTerm nearTerm(double ratePerDay, double largestAmplitude) {
  NearTerm term{};
  for (std::size_t p = 1; p < nearPoints; ++p)
    term.steps[p - 1] = rotationBy(ratePerDay * quarterYearDays * static_cast<double>(p));
  double coefficient = 1;  // rate^j / j!
  double bound = largestAmplitude < 0 ? -largestAmplitude : largestAmplitude;
  const double reach = (ratePerDay < 0 ? -ratePerDay : ratePerDay) * nearReachDays;
  for (std::size_t j = 0; j <= nearDegree; ++j) {
    term.rates[j] = coefficient;
    term.degree = j;
    bound *= reach / static_cast<double>(j + 1);
    if (bound < 1e-10) break;
    coefficient *= ratePerDay / static_cast<double>(j + 1);
  }
  return term;
}

// Whether the expansions of the terms hold to 1e-10 radian over
// nearReachDays: whether each stops before the highest power.
template <std::size_t count>
constexpr bool nearTermsHold(const std::array<NearTerm, count>& terms) {
  for (const NearTerm& term : terms)
    if (term.degree >= nearDegree) return false;
  return true;
}

namespace near_detail {

// The term at instant p, of the given degree: see addNearTerm.
template <std::size_t degree, bool sine>
void addAt(NearSeries& series, const NearTerm& term, Rotation argument, double amplitude) {
  // The derivatives of cos x run cos, -sin, -cos, sin; those of sin x run
  // sin, cos, -sin, -cos.
  const double c = amplitude * (sine ? argument.sin : argument.cos);
  const double s = amplitude * (sine ? -argument.cos : argument.sin);
  const std::array<double, 4> turn{c, -s, -c, s};
  [&]<std::size_t... j>(std::index_sequence<j...>) {
    ((series[j] += term.rates[j] * turn[j % 4]), ...);
  }(std::make_index_sequence<degree + 1>{});
}

template <std::size_t degree, bool sine>
void addNear(NearYear& year, const NearTerm& term, Rotation atFirst,
             const std::array<double, nearPoints>& amplitudes) {
  addAt<degree, sine>(year[0], term, atFirst, amplitudes[0]);
  for (std::size_t p = 1; p < nearPoints; ++p)
    addAt<degree, sine>(year[p], term, atFirst * term.steps[p - 1], amplitudes[p]);
}

}  // namespace near_detail

// Adds a term amplitude_p cos(x_p + rate delta) at each instant p to the
// expansions, x_0 being the term's argument at the first instant, given as a
// rotation, and amplitude_p its amplitude at instant p. With sine, the term
// amplitude_p sin(x_p + rate delta) instead.
template <bool sine = false>
void addNearTerm(NearYear& year, const NearTerm& term, Rotation atFirst,
                 const std::array<double, nearPoints>& amplitudes) {
  using near_detail::addNear;
  switch (term.degree) {
    case 0:
      return addNear<0, sine>(year, term, atFirst, amplitudes);
    case 1:
      return addNear<1, sine>(year, term, atFirst, amplitudes);
    case 2:
      return addNear<2, sine>(year, term, atFirst, amplitudes);
    case 3:
      return addNear<3, sine>(year, term, atFirst, amplitudes);
    case 4:
      return addNear<4, sine>(year, term, atFirst, amplitudes);
    case 5:
      return addNear<5, sine>(year, term, atFirst, amplitudes);
    case 6:
      return addNear<6, sine>(year, term, atFirst, amplitudes);
    case 7:
      return addNear<7, sine>(year, term, atFirst, amplitudes);
    case 8:
      return addNear<8, sine>(year, term, atFirst, amplitudes);
    default:
      return addNear<nearDegree, sine>(year, term, atFirst, amplitudes);
  }
}

}  // namespace yearevents::sky
