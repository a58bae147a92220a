/*
 * Turns a rotation towards its end value, computing each step from the fixed start rather than
 * from the previous step.
 */
#include "engine/tween/RotationTween.h"

namespace lv::engine {

RotationTween::RotationTween(TweenManager& manager, Getter getter, Setter setter,
                             const Quaternion& end, float duration)
    : Tween(manager, duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end.Normalized()) {}

void RotationTween::Begin() {
  // Without a getter the start equals the end.
  start_ = getter_ ? getter_() : end_;
}

void RotationTween::Seek(double, double to, bool) {
  if (setter_) {
    setter_(Quaternion::Slerp(start_, end_, EasedFraction(to)));
  }
}

}  // namespace lv::engine
