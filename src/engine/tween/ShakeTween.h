#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace lv::engine {

enum class ShakeRandomness : std::int32_t { Full, Harmonic };

struct ShakeSettings {
  float Duration = 1.0f;
  Vector3 Strength{1.0f, 1.0f, 1.0f};
  int Vibrato = 10;          // shakes per second
  float Randomness = 90.0f;  // degrees
  bool FadeOut = true;
  bool Snapping = false;  // round the positions to whole units
  ShakeRandomness Mode = ShakeRandomness::Full;
};

// Shakes a position around where it was when the shake started, through waypoints:
// N = max(2, floor(Vibrato * Duration)) of them. Segment i lasts 2 D (i+1) / (N (N+1)) with
// fade-out, else D / N. The first direction is a random angle; each next one is the previous
// turned by 180 degrees plus a random delta (Full: in [-R, R], Harmonic: in [0, R]). Offset i is
// |S| (1 - i/N) long with fade-out, |S| without; it is scaled per axis by S / |S| (an axis of
// strength 0 never moves) and brought back to that length. The last waypoint is the start, so a
// completed shake ends exactly where it began; moves between waypoints are linear.
//
// The angle turns in the plane of the first two axes (x, y, z order) with non-zero strength; a
// shake with a single non-zero axis moves along that axis only.
class ShakeTween : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  ShakeTween(TweenManager& manager, Getter getter, Setter setter, const ShakeSettings& settings,
             std::mt19937& random);

  const ShakeSettings& Settings() const { return settings_; }
  // The waypoints as offsets from the start, and when each is reached (seconds from the start);
  // filled when the shake starts.
  const std::vector<Vector3>& WaypointOffsets() const { return offsets_; }
  const std::vector<double>& WaypointTimes() const { return times_; }
  Vector3 StartPosition() const { return start_; }

  static int WaypointCount(const ShakeSettings& settings);
  static std::vector<double> SegmentDurations(const ShakeSettings& settings);

 protected:
  void Begin() override;
  void Seek(double from, double to, bool forward) override;

 private:
  void BuildWaypoints();

  Getter getter_;
  Setter setter_;
  ShakeSettings settings_;
  std::mt19937& random_;
  Vector3 start_;
  std::vector<Vector3> offsets_;
  std::vector<double> times_;
};

}  // namespace lv::engine
