// Speed of the true sky: all events of one year, and one event as the
// command line pairs it with a model date, to set beside scanOneYear.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "sky/moon_phase.h"
#include "sky/season_point.h"
#include "sky/true_event.h"
#include "sky/delta_t.h"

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
#include "astro/year_events.h"
#include "sky/beside_model.h"
namespace yearevents { namespace {
void tmpYearEvents(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(yearEvents<Edition::Gregorian>(static_cast<Year>(state.range(0))));
}
BENCHMARK(tmpYearEvents)->Arg(2024)->Arg(-500)->Arg(-3999)->Arg(8000);
void tmpBeside(benchmark::State& state) {
  for (auto _ : state) { const YearEvents ev = yearEvents<Edition::Gregorian>(static_cast<Year>(state.range(0)));
    for (const Event& e : ev) benchmark::DoNotOptimize(sky::skyBeside<Edition::Gregorian>(e)); }
}
BENCHMARK(tmpBeside)->Arg(2024)->Arg(-500)->Arg(-3999)->Arg(8000);
void tmpDeltaT(benchmark::State& state) { double jd = 2460000; for (auto _ : state) { benchmark::DoNotOptimize(sky::deltaTAt(jd)); benchmark::DoNotOptimize(sky::deltaTSigmaAt(jd)); jd += 13.1; if (jd > 2470000) jd = 2400000; } }
BENCHMARK(tmpDeltaT);
}}
namespace yearevents { namespace {
void tmpOverhead(benchmark::State& state) {
  for (auto _ : state) { const YearEvents ev = yearEvents<Edition::Gregorian>(static_cast<Year>(state.range(0)));
    for (const Event& e : ev) {
      const double modelUt = sky::modelInstant(e) - sky::jerusalemLongitude / 360.0;
      const sky::TrueEvent s = sky::trueEventAt(modelUt + sky::deltaTAt(modelUt) / 86400);
      const sky::DayAndMinute local = sky::toTheMinute(sky::jerusalemMeanTime(s.jdUt));
      benchmark::DoNotOptimize(dateOfDayNumber<Edition::Gregorian>(static_cast<DayNumber>(local.julianDay - julianDayOfDayZero)));
      benchmark::DoNotOptimize(sky::toTheMinute(s.jdUt));
    } }
}
BENCHMARK(tmpOverhead)->Arg(2024)->Arg(-500)->Arg(-3999)->Arg(8000);
}}
namespace yearevents { namespace {
void tmpOverheadA(benchmark::State& state) {
  for (auto _ : state) { const YearEvents ev = yearEvents<Edition::Gregorian>(static_cast<Year>(state.range(0)));
    for (const Event& e : ev) {
      const double modelUt = sky::modelInstant(e) - sky::jerusalemLongitude / 360.0;
      benchmark::DoNotOptimize(modelUt);
    } }
}
BENCHMARK(tmpOverheadA)->Arg(2024)->Arg(-500);
void tmpOverheadB(benchmark::State& state) {
  for (auto _ : state) { const YearEvents ev = yearEvents<Edition::Gregorian>(static_cast<Year>(state.range(0)));
    for (const Event& e : ev) {
      const double modelUt = sky::modelInstant(e) - sky::jerusalemLongitude / 360.0;
      const sky::DayAndMinute local = sky::toTheMinute(sky::jerusalemMeanTime(modelUt));
      benchmark::DoNotOptimize(dateOfDayNumber<Edition::Gregorian>(static_cast<DayNumber>(local.julianDay - julianDayOfDayZero)));
      benchmark::DoNotOptimize(sky::toTheMinute(modelUt));
    } }
}
BENCHMARK(tmpOverheadB)->Arg(2024)->Arg(-500);
}}
namespace yearevents::sky { namespace {
void tmpRun(benchmark::State& state) {
  std::vector<double> out(static_cast<std::size_t>(state.range(1)));
  const double k0 = std::round((static_cast<double>(state.range(0)) - 2000) * 12.3685);
  for (auto _ : state) { truePhaseRun(k0, out); benchmark::DoNotOptimize(out); }
}
BENCHMARK(tmpRun)->Args({2024, 2})->Args({2024, 26})->Args({2024, 64});
}}
namespace yearevents { namespace {
template <Edition E>
void skyBesideOneYear(benchmark::State& state) {
  const auto year = static_cast<Year>(state.range(0));
  for (auto _ : state) {
    const YearEvents events = yearEvents<E>(year);
    benchmark::DoNotOptimize(sky::skyBesideYear<E>(events));
  }
}
BENCHMARK_TEMPLATE(skyBesideOneYear, Edition::Gregorian)->Arg(2024)->Arg(-500)->Arg(-4000)->Arg(8000);
}}
