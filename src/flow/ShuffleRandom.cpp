/*
 * Hands out shuffle seeds: the upper 32 bits of the seeded 64-bit sequence's next draw, or
 * std::random_device's output when no seed was given.
 */
#include "flow/ShuffleRandom.h"

namespace lv::flow {

ShuffleRandom::ShuffleRandom(std::optional<std::uint64_t> seed) {
  if (seed) {
    sequence_.emplace(*seed);
  }
}

std::uint32_t ShuffleRandom::NextSeed() {
  if (sequence_) {
    return static_cast<std::uint32_t>((*sequence_)() >> 32);
  }
  std::random_device device;
  return device();
}

}  // namespace lv::flow
