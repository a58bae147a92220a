#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace lv::engine {

// Tweens a value of type T (float, Vector2, Vector3, Color) from the value the getter gives when
// the tween starts (or the From value) to an end value, through the setter.
template <typename T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(TweenManager& manager, Getter getter, Setter setter, T end, float duration)
      : Tween(manager, duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end) {}

  // Starts from this value instead of the current one, and sets it at once.
  ValueTween& From(T start) {
    from_ = start;
    if (setter_) {
      setter_(start);
    }
    return *this;
  }
  T StartValue() const { return start_; }
  T EndValue() const { return end_; }

 protected:
  void Begin() override { start_ = from_ ? *from_ : (getter_ ? getter_() : end_); }
  void Seek(double, double to, bool) override {
    if (setter_) {
      setter_(Mix(start_, end_, EasedFraction(to)));
    }
  }

 private:
  static T Mix(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, float>) {
      return a + (b - a) * t;
    } else {
      return T::Lerp(a, b, t);
    }
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  std::optional<T> from_;
};

}  // namespace lv::engine
