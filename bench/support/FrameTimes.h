#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace lv::bench {

// The CPU time of single frames (or of other pieces of work on the frame thread), for budgets on
// the slowest rather than on the mean: each is timed on its own by the thread's CPU clock, so
// other threads and processes do not count, and the percentiles go into the benchmark's
// counters in milliseconds.
class FrameTimes {
 public:
  // Runs `frame` once, timed.
  void Measure(const std::function<void()>& frame);
  void Add(double seconds) { seconds_.push_back(seconds); }

  // The p-th percentile (0..100) of the frames measured so far, in seconds; 0 when none were.
  double Percentile(double p) const;
  std::size_t Count() const { return seconds_.size(); }
  // All the frames' times added up, in seconds.
  double Total() const;

  // Sets the counters p50_ms, p99_ms and max_ms (and frames) of the benchmark.
  void Report(benchmark::State& state) const;

 private:
  std::vector<double> seconds_;
};

}  // namespace lv::bench
