#include "sky/near_season_points.h"

#include <array>
#include <cstddef>
#include <span>

namespace yearevents::sky {
namespace {

// The sum of x[n] y[n] over the first `length` terms, in four partial sums,
// which the processor adds side by side.
double dot(std::span<const double> x, const std::array<double, mostNearTerms>& y,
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

}  // namespace

NearYear expandNear(const NearSeriesView& series, std::span<Rotation> arguments,
                    std::span<const double> amplitudes, bool sine) {
  const std::size_t count = series.steps.size();
  NearYear year{};
  // The terms at the instant: amplitude times the cosine and the sine of
  // the argument (for sine, of the argument less a quarter turn).
  std::array<double, mostNearTerms> c{};
  std::array<double, mostNearTerms> s{};
  for (std::size_t p = 0; p < nearPoints; ++p) {
    const std::span<const double> at = amplitudes.subspan(p * count, count);
    for (std::size_t n = 0; n < count; ++n) {
      if (p > 0) arguments[n] = arguments[n] * series.steps[n];
      const Rotation r = arguments[n];
      c[n] = at[n] * (sine ? r.sin : r.cos);
      s[n] = at[n] * (sine ? -r.cos : r.sin);
    }
    // The derivatives of cos x run cos, -sin, -cos, sin.
    for (std::size_t j = 0; j <= nearDegree; ++j) {
      const std::size_t first = series.rateStart[j];
      const std::size_t reaching = series.rateStart[j + 1] - first;
      if (reaching == 0) break;
      const double sum = dot(series.rates.subspan(first, reaching), j % 2 == 0 ? c : s, reaching);
      year[p][j] = j % 4 == 0 || j % 4 == 3 ? sum : -sum;
    }
  }
  return year;
}

}  // namespace yearevents::sky
