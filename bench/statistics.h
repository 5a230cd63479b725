// The smallest and largest of a benchmark's repetitions, beside Google
// Benchmark's mean, median and standard deviation: run with
// --benchmark_repetitions=N to get them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace yearevents::bench {

inline void withExtremes(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics(
      "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace yearevents::bench
