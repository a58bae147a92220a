#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace lv::engine {

// Tweens a rotation the shortest way (spherical interpolation) from the rotation at its start to
// the end rotation.
class RotationTween : public Tween {
 public:
  using Getter = std::function<Quaternion()>;
  using Setter = std::function<void(const Quaternion&)>;

  RotationTween(TweenManager& manager, Getter getter, Setter setter, const Quaternion& end,
                float duration);

 protected:
  void Begin() override;
  void Seek(double from, double to, bool forward) override;

 private:
  Getter getter_;
  Setter setter_;
  Quaternion start_;
  Quaternion end_;
};

}  // namespace lv::engine
