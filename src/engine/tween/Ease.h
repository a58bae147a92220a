#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lv::engine {

// The eases of tweens, each a function of t from 0 to 1 that starts at 0 and ends at 1.
enum class Ease : std::int32_t { Linear, InQuad, OutQuad, InCubic, OutCubic, InOutSine, OutBack };

inline constexpr float kDefaultOvershoot = 1.70158f;

// Linear t; InQuad t^2; OutQuad -t(t-2); InCubic t^3; OutCubic (t-1)^3+1;
// InOutSine -(cos(pi t)-1)/2; OutBack with u = t-1: u^2((s+1)u+s)+1 for the overshoot s.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace lv::engine
