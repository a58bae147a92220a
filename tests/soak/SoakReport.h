#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lv::soak {

// The measurements of a soak: every so many loops the resident memory and the counts of what
// the game keeps alive, printed as they are taken, and the error lines logged meanwhile.
//
// A game that runs for hours must not grow: after the first report the memory may move at most
// kMaxMemoryGrowth from it and no count may change, and no error line may be logged.
class SoakReport {
 public:
  static constexpr long kMaxMemoryGrowth = 1024 * 1024;

  struct Sample {
    long Loop = 0;
    // What the soak did so far, printed after the loop ("commands 1234").
    std::string Done;
    long Memory = 0;
    std::vector<std::pair<std::string, std::size_t>> Counts;
  };

  // Counts the error lines logged from now on, until the report is destroyed.
  SoakReport();
  ~SoakReport();
  SoakReport(const SoakReport&) = delete;
  SoakReport& operator=(const SoakReport&) = delete;

  // The process's resident memory in bytes.
  static long ResidentBytes();

  // Keeps the sample (its Memory taken now when 0) and prints its line.
  void Add(Sample sample);
  // 0 when the samples are flat and no error line was logged; otherwise 1, with the reason on
  // standard error.
  int Verdict() const;
  long Errors() const;

 private:
  class ErrorCount;
  std::shared_ptr<ErrorCount> errors_;
  std::vector<Sample> samples_;
};

}  // namespace lv::soak
