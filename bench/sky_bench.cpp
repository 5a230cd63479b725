// Speed of the true sky: all events of one year, and one event as the
// command line pairs it with a model date, to set beside scanOneYear.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "sky/moon_phase.h"
#include "sky/season_point.h"
#include "sky/true_event.h"

namespace yearevents::sky {
namespace {

constexpr std::array<SeasonPoint, 4> points{SeasonPoint::Vernal, SeasonPoint::Summer,
                                            SeasonPoint::Autumnal, SeasonPoint::Winter};

// Every true event of an astronomical year: its four season points and the
// moon phases between its first and last day.
void skyOneYear(benchmark::State& state) {
  const auto year = static_cast<std::int32_t>(state.range(0));
  const double from = meanSeasonJde(SeasonPoint::Vernal, year) - 79;
  const double to = from + 365.25;
  for (auto _ : state) {
    for (const SeasonPoint point : points) benchmark::DoNotOptimize(trueSeasonJde(point, year));
    for (const MoonPhase phase : {MoonPhase::New, MoonPhase::Full}) {
      for (double k = nearestLunation(phase, from);; k += 1) {
        const double jde = truePhaseJde(phase, k);
        benchmark::DoNotOptimize(jde);
        if (jde >= to) break;
      }
    }
  }
}
BENCHMARK(skyOneYear)->Arg(2024)->Arg(-499)->Arg(-3999)->Arg(8000);

// The pairing of one model event with its true event: a guess a few hours
// off, in UT, as the command line has it.
void skyEvent(benchmark::State& state) {
  const auto kind = static_cast<EventKind>(state.range(0));
  const double guess = kind == EventKind::FullMoon || kind == EventKind::NewMoon
                           ? 2460335.0
                           : meanSeasonJde(static_cast<SeasonPoint>(state.range(0) - 2), 2024);
  int index = 0;
  for (auto _ : state) {
    // A different instant each time, a day apart over a few years.
    benchmark::DoNotOptimize(nearestTrueEvent(kind, guess + (index++ % 2048) * 365.25 / 12));
  }
}
BENCHMARK(skyEvent)->ArgName("kind")->DenseRange(0, 5);

}  // namespace
}  // namespace yearevents::sky
