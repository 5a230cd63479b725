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
using Expansion = std::array<double, nearDegree + 1>;
using NearYear = std::array<Expansion, nearPoints>;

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
  return std::ranges::all_of(terms, [](const NearTerm& term) { return term.degree < nearDegree; });
}

// The terms of a series along the instants, in the order of the powers
// their expansions need, highest first: which term of the series each is,
// its steps to the instants after the first and its coefficients, and how
// many terms (from the first) reach each power.
template <std::size_t count>
struct NearSeries {
  std::array<std::size_t, count> term{};
  std::array<std::array<Rotation, count>, nearPoints - 1> steps{};
  std::array<std::array<double, count>, nearDegree + 1> rates{};
  std::array<std::size_t, nearDegree + 1> reaching{};
};

template <std::size_t count>
constexpr NearSeries<count> nearSeries(const std::array<NearTerm, count>& terms) {
  NearSeries<count> series;
  std::size_t next = 0;
  for (std::size_t degree = nearDegree + 1; degree-- > 0;)
    for (std::size_t k = 0; k < count; ++k)
      if (terms[k].degree == degree) series.term[next++] = k;
  for (std::size_t n = 0; n < count; ++n) {
    const NearTerm& term = terms[series.term[n]];
    for (std::size_t p = 0; p + 1 < nearPoints; ++p) series.steps[p][n] = term.steps[p];
    for (std::size_t j = 0; j <= term.degree; ++j) {
      series.rates[j][n] = term.rates[j];
      ++series.reaching[j];
    }
  }
  return series;
}

// The amplitudes of a series' terms at each instant, in its order.
template <std::size_t count>
using NearAmplitudes = std::array<std::array<double, count>, nearPoints>;

namespace near_detail {

// The sum of x[n] y[n] over the first `length` terms, in four partial sums,
// which the processor adds side by side.
template <std::size_t count>
double dot(const std::array<double, count>& x, const std::array<double, count>& y,
           std::size_t length) {
  std::array<double, 4> partial{};
  std::size_t n = 0;
  for (; n + 4 <= length; n += 4) {
    partial[0] += x[n] * y[n];
    partial[1] += x[n + 1] * y[n + 1];
    partial[2] += x[n + 2] * y[n + 2];
    partial[3] += x[n + 3] * y[n + 3];
  }
  for (; n < length; ++n) partial[0] += x[n] * y[n];
  return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

}  // namespace near_detail

// Expands the sum of the series' terms amplitude_p cos(x_p + rate delta) at
// each instant p (with sine, amplitude_p sin(x_p + rate delta)), given each
// term's argument at the first instant as a rotation, and the amplitudes,
// both in the series' order.
template <bool sine = false, std::size_t count>
NearYear expandNear(const NearSeries<count>& series, const std::array<Rotation, count>& atFirst,
                    const NearAmplitudes<count>& amplitudes) {
  NearYear year{};
  // The terms at the instant: amplitude times the cosine and the sine of
  // the argument (for sine, of the argument less a quarter turn).
  std::array<double, count> c{};
  std::array<double, count> s{};
  for (std::size_t p = 0; p < nearPoints; ++p) {
    for (std::size_t n = 0; n < count; ++n) {
      const Rotation r = p == 0 ? atFirst[n] : atFirst[n] * series.steps[p - 1][n];
      c[n] = amplitudes[p][n] * (sine ? r.sin : r.cos);
      s[n] = amplitudes[p][n] * (sine ? -r.cos : r.sin);
    }
    // The derivatives of cos x run cos, -sin, -cos, sin.
    for (std::size_t j = 0; j <= nearDegree && series.reaching[j] > 0; ++j) {
      const double sum = near_detail::dot(series.rates[j], j % 2 == 0 ? c : s, series.reaching[j]);
      year[p][j] = j % 4 == 0 || j % 4 == 3 ? sum : -sum;
    }
  }
  return year;
}

// Adds an expansion to another.
inline void addNearYear(NearYear& to, const NearYear& from) {
  for (std::size_t p = 0; p < nearPoints; ++p)
    for (std::size_t j = 0; j <= nearDegree; ++j) to[p][j] += from[p][j];
}

}  // namespace yearevents::sky
