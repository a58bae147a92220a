#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

  // A soak's command line: NAME LOOPS EVERY, and [SEED] when it takes one (1 without).
  struct Arguments {
    long Loops = 0;
    long Every = 0;
    std::uint32_t Seed = 1;
    // A new temporary folder for the saves (the caller removes it).
    std::string Saves;
  };
  // The arguments, or none after printing the usage or the problem.
  static std::optional<Arguments> Parse(int argc, char** argv, const char* name, bool takesSeed);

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
