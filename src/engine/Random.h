#pragma once

#include <cstdint>
#include <random>

namespace lv::engine {

// The engine's pseudo-random source for components (random start delays, phases). Seeded from
// the system unless a seed is given, so that a run can be repeated with the same seed.
class Random {
 public:
  Random() : generator_(std::random_device{}()) {}
  explicit Random(std::uint32_t seed) : generator_(seed) {}

  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // An integer from min up to but not including maxExclusive (min when the range is empty).
  int Range(int min, int maxExclusive);
  // A float from min to max, both included (min when max < min).
  float Range(float min, float max);
  std::mt19937& Generator() { return generator_; }

 private:
  std::mt19937 generator_;
};

}  // namespace lv::engine
