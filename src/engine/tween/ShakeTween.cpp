/*
 * Moves a position along a random zigzag around its starting point and back to it. Begin reads the
 * start and draws the waypoints once, filling offsets_ and times_ in step; Seek only interpolates
 * between them, so the same play position gives the same result. The random generator is held by
 * reference and must outlive the tween's Begin.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "core/clock/FrameClock.h"
#include "engine/math/Scalar.h"

namespace lv::engine {

ShakeTween::ShakeTween(TweenManager& manager, Getter getter, Setter setter,
                       const ShakeSettings& settings, std::mt19937& random)
    : Tween(manager, settings.Duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      settings_(settings),
      random_(random) {}

int ShakeTween::WaypointCount(const ShakeSettings& settings) {
  // A duration such as 0.7 is stored as a float a little below its decimal value; a margin of a
  // few float steps keeps the count at floor(V * D) of the duration as written (10 x 0.7 gives 7).
  const double product = static_cast<double>(settings.Vibrato) * settings.Duration;
  const double shakes = std::floor(product + std::fabs(product) * core::FrameClock::kFloatSteps);
  // Two is the least that can move: one waypoint away and one back. Vibrato 10 over 0.1 seconds
  // would otherwise give one.
  return std::max(2, static_cast<int>(shakes));
}

std::vector<double> ShakeTween::SegmentDurations(const ShakeSettings& settings) {
  const int n = WaypointCount(settings);
  const double d = std::max(0.0f, settings.Duration);
  std::vector<double> durations;
  durations.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // With fade-out the segments grow while the offsets shrink: N = 4 and D = 1 give 0.1, 0.2, 0.3
    // and 0.4, which add up to D.
    durations.push_back(settings.FadeOut ? 2.0 * d * (i + 1) / (static_cast<double>(n) * (n + 1))
                                         : d / n);
  }
  return durations;
}

void ShakeTween::Begin() {
  start_ = getter_ ? getter_() : Vector3{};
  BuildWaypoints();
}

void ShakeTween::BuildWaypoints() {
  const int n = WaypointCount(settings_);
  const Vector3 s = settings_.Strength;
  const float length = s.Length();
  // The two axes the direction turns in: the first two with a non-zero strength.
  int axes[2] = {-1, -1};
  int found = 0;
  for (int axis = 0; axis < 3 && found < 2; ++axis) {
    if (std::fabs(s[axis]) > 0.0f) {
      axes[found++] = axis;
    }
  }
  std::uniform_real_distribution<float> firstAngle(0.0f, 360.0f);
  // The distribution needs a lower bound no greater than its upper one, which a negative value
  // would break.
  const float r = std::fabs(settings_.Randomness);
  std::uniform_real_distribution<float> turn(settings_.Mode == ShakeRandomness::Full ? -r : 0.0f,
                                             r);

  offsets_.clear();
  times_.clear();
  const std::vector<double> durations = SegmentDurations(settings_);
  double time = 0.0;
  float angle = firstAngle(random_);
  for (int i = 0; i < n; ++i) {
    time += durations[static_cast<std::size_t>(i)];
    times_.push_back(time);
    // With no axis to move along the length is zero, so this also keeps the division by it below
    // from being reached.
    if (i == n - 1 || found == 0) {
      offsets_.push_back({});  // the last waypoint is the start
      continue;
    }
    if (i > 0) {
      // The half turn sends each move across the start to roughly the opposite side.
      angle += 180.0f + turn(random_);
    }
    const float len = settings_.FadeOut
                          ? length * (1.0f - static_cast<float>(i) / static_cast<float>(n))
                          : length;
    Vector3 v;
    v[axes[0]] = std::cos(angle * kDegToRad);
    if (axes[1] >= 0) {
      v[axes[1]] = std::sin(angle * kDegToRad);
    }
    // Strength (3, 4, 0) weights the axes by 0.6 and 0.8. This bends the direction towards the
    // stronger axis and shortens it, so the length is restored next.
    v = Vector3::Scale(v, s / length);
    // On a single axis the cosine can come close to zero; such a vector has no usable direction
    // and becomes no offset.
    offsets_.push_back(v.Length() > kEpsilon ? v.Normalized() * len : Vector3{});
  }
}

void ShakeTween::Seek(double, double to, bool) {
  if (!setter_ || offsets_.empty()) {
    return;
  }
  double segmentStart = 0.0;
  Vector3 from;
  Vector3 offset = offsets_.back();
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    // The last segment also takes times at or past the end. With times 0.1, 0.3, 0.6 and 1.0, a
    // play position of 0.2 falls halfway through the second segment.
    if (to < times_[i] || i + 1 == offsets_.size()) {
      const double segment = times_[i] - segmentStart;
      // A segment without length, as in a shake of zero duration, jumps straight to its waypoint
      // instead of dividing by zero.
      const float f = segment > 0.0
                          ? static_cast<float>(std::clamp((to - segmentStart) / segment, 0.0, 1.0))
                          : 1.0f;
      offset = Vector3::Lerp(from, offsets_[i], f);
      break;
    }
    segmentStart = times_[i];
    from = offsets_[i];
  }
  Vector3 position = start_ + offset;
  if (settings_.Snapping) {
    // The resulting position is rounded, not the offset, so a start of 2.3 shows as 2 when the
    // offset is zero.
    position = {std::round(position.x), std::round(position.y), std::round(position.z)};
  }
  setter_(position);
}

}  // namespace lv::engine
