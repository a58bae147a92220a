/*
 * Turns the progress of a tween into its eased value, and translates eases to and from their
 * names. Both directions of the name lookup share one table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/Scalar.h"

namespace lv::engine {

// t is not clamped here, and overshoot matters to OutBack alone.
float EvaluateEase(Ease ease, float t, float overshoot) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Runs past 1 before settling: with the default overshoot, t = 0.5 gives about 1.088.
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
  }
  return t;  // a value outside the names (from data) plays linearly
}

namespace {
// A new ease needs a row here; without one EaseName would call it "Linear" and EaseFromName would
// not find it.
constexpr std::array<std::pair<Ease, std::string_view>, 7> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::OutBack, "OutBack"},
}};
}  // namespace

std::string_view EaseName(Ease ease) {
  for (const auto& [value, name] : kNames) {
    if (value == ease) {
      return name;
    }
  }
  return "Linear";
}

// The match is exact, so "linear" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [value, n] : kNames) {
    if (n == name) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace lv::engine
