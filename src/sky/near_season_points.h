// The series of the Sun's longitude near the four season points of a year at
// once. The points lie about a quarter of a tropical year apart; the series
// are taken at four instants exactly that far apart, near the points, each
// term's rotation carried from one instant to the next by a fixed step, and
// expanded there in powers of the time from the instant, to be solved for
// the point. A year then costs one rotation a term instead of one a term and
// point and Newton step.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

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
using Expansion = std::array<double, nearDegree + 1>;
using NearYear = std::array<Expansion, nearPoints>;

// A term a cos(phase + rate t) of a series along the instants (t in days):
// its rotation from one instant to the next, its rate and the power its
// expansion needs: the one at which the next term of the expansion stays
// below 1e-10 radian over nearReachDays for the largest amplitude the term
// reaches.
struct NearTerm {
  Rotation step;
  double rate;  // radians a day
  std::size_t degree;
};

// Given a term's rate (radians a day) and the largest amplitude it reaches
// (radians), returns its step and the power of its expansion.
constexpr NearTerm nearTerm(double ratePerDay, double largestAmplitude) {
  NearTerm term{rotationBy(ratePerDay * quarterYearDays), ratePerDay, nearDegree};
  double bound = largestAmplitude < 0 ? -largestAmplitude : largestAmplitude;
  const double reach = (ratePerDay < 0 ? -ratePerDay : ratePerDay) * nearReachDays;
  for (std::size_t j = 0; j < nearDegree; ++j) {
    bound *= reach / static_cast<double>(j + 1);
    if (bound < 1e-10) {
      term.degree = j;
      break;
    }
  }
  return term;
}

// Whether the expansions of the terms hold to 1e-10 radian over
// nearReachDays: whether each stops before the highest power.
template <std::size_t count>
constexpr bool nearTermsHold(const std::array<NearTerm, count>& terms) {
  return std::all_of(terms.begin(), terms.end(),
                     [](const NearTerm& term) { return term.degree < nearDegree; });
}

// How many coefficients rate^j / j! the terms' expansions have together.
template <std::size_t count>
constexpr std::size_t nearRateCount(const std::array<NearTerm, count>& terms) {
  std::size_t rates = 0;
  for (const NearTerm& term : terms) rates += term.degree + 1;
  return rates;
}

// The terms of a series along the instants, in the order of the powers
// their expansions need, highest first: which term of the series each is,
// its step, and the coefficients rate^j / j! of the terms that reach power
// j, from the first term on: rates[rateStart[j]], rates[rateStart[j] + 1]
// up to rateStart[j + 1].
template <std::size_t count, std::size_t rateCount>
struct NearSeries {
  std::array<std::uint16_t, count> term{};
  std::array<Rotation, count> steps{};
  std::array<std::uint16_t, nearDegree + 2> rateStart{};
  std::array<double, rateCount> rates{};
};

template <std::size_t rateCount, std::size_t count>
constexpr NearSeries<count, rateCount> nearSeries(const std::array<NearTerm, count>& terms) {
  NearSeries<count, rateCount> series;
  std::size_t next = 0;
  for (std::size_t degree = nearDegree + 1; degree-- > 0;)
    for (std::size_t k = 0; k < count; ++k)
      if (terms[k].degree == degree) series.term[next++] = static_cast<std::uint16_t>(k);
  for (std::size_t n = 0; n < count; ++n) series.steps[n] = terms[series.term[n]].step;
  std::size_t rate = 0;
  for (std::size_t j = 0; j <= nearDegree; ++j) {
    series.rateStart[j] = static_cast<std::uint16_t>(rate);
    for (std::size_t n = 0; n < count; ++n) {
      const NearTerm& term = terms[series.term[n]];
      if (term.degree < j) break;
      double coefficient = 1;  // rate^j / j!
      for (std::size_t i = 1; i <= j; ++i) coefficient *= term.rate / static_cast<double>(i);
      series.rates[rate++] = coefficient;
    }
  }
  series.rateStart[nearDegree + 1] = static_cast<std::uint16_t>(rate);
  return series;
}

// The most terms a series along the instants has.
inline constexpr std::size_t mostNearTerms = 128;

// A series' steps and coefficients, whatever its length.
struct NearSeriesView {
  std::span<const Rotation> steps;
  std::span<const std::uint16_t> rateStart;
  std::span<const double> rates;
};

template <std::size_t count, std::size_t rateCount>
NearSeriesView viewOf(const NearSeries<count, rateCount>& series) {
  static_assert(count <= mostNearTerms);
  return {series.steps, series.rateStart, series.rates};
}

// Expands the sum of the series' terms amplitude_p cos(x_p + rate delta) at
// each instant p (with sine, amplitude_p sin(x_p + rate delta)), given each
// term's argument at the first instant as a rotation (carried on to the
// last instant on the way) and its amplitudes at the instants
// (amplitudes[p * count + n]), both in the series' order.
NearYear expandNear(const NearSeriesView& series, std::span<Rotation> arguments,
                    std::span<const double> amplitudes, bool sine);

}  // namespace yearevents::sky
