/*
 * Collects one CPU time per measured piece of work, in seconds, and sums the samples up as
 * percentiles, converted to milliseconds only in Report.
 */
#include "support/FrameTimes.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace lv::bench {
namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// The clock counts the calling thread alone, so work that frame hands to other threads is left
// out. If frame throws, no sample is added.
void FrameTimes::Measure(const std::function<void()>& frame) {
  const double start = ThreadCpuSeconds();
  frame();
  Add(ThreadCpuSeconds() - start);
}

double FrameTimes::Percentile(double p) const {
  if (seconds_.empty()) {
    return 0.0;
  }
  // Sorting a copy keeps the samples in measured order.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least p percent of the frames do not exceed.
  const double rank =
      std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  // Ten samples at p = 99 give rank 10, index 9; p = 0 gives rank 0, which must not go below index
  // 0.
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double FrameTimes::Total() const {
  double total = 0.0;
  for (double seconds : seconds_) {
    total += seconds;
  }
  return total;
}

void FrameTimes::Report(benchmark::State& state) const {
  state.counters["frames"] = static_cast<double>(Count());
  state.counters["p50_ms"] = Percentile(50.0) * 1e3;
  state.counters["p99_ms"] = Percentile(99.0) * 1e3;
  state.counters["max_ms"] = Percentile(100.0) * 1e3;
}

}  // namespace lv::bench
