/*
 * Draws integers and floats from the shared generator_, so each draw advances the sequence that
 * later draws see.
 */
#include "engine/Random.h"

#include <cmath>

namespace lv::engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) {
    return min;
  }
  std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
  return pick(generator_);
}

float Random::Range(float min, float max) {
  // Written as a negation so that a NaN bound also gives min.
  if (!(max > min)) {
    return min;
  }
  std::uniform_real_distribution<float> pick(min, std::nextafter(max, max + 1.0f));
  const float value = pick(generator_);
  return value > max ? max : value;
}

}  // namespace lv::engine
