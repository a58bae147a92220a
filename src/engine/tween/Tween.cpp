#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/clock/FrameClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace lv::engine {

double Tween::ReachMargin(double length) {
  // Frame steps add up in double precision, but durations and delays are floats: 4.3 s is held
  // as 4.3000002 s, above the time that 258 frames of 1/60 s add up to. An end counts as reached
  // within the frame clock's margin plus a few float steps of the length it ends.
  return core::FrameClock::kTimeEpsilon + std::fabs(length) * core::FrameClock::kFloatSteps;
}

Tween::Tween(TweenManager& manager, float duration)
    : manager_(manager),
      duration_(std::max(0.0f, duration)),
      ease_(manager.DefaultEase()),
      createdFrame_(manager.Frame()) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopMode mode) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopMode_ = mode;
  return *this;
}

Tween& Tween::SetLate(bool late) {
  late_ = late;
  return *this;
}

Tween& Tween::LinkTo(SceneObject* object) {
  link_ = Ref<SceneObject>(object);
  linked_ = object != nullptr;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

bool Tween::IsActive() const {
  if (parent_ != nullptr) {
    return parent_->IsActive();
  }
  return !completed_ && !killed_;
}

double Tween::TotalDuration() const {
  return IsEndless() ? std::numeric_limits<double>::infinity()
                     : static_cast<double>(Duration()) * loops_;
}

float Tween::EasedFraction(double t) const {
  const double d = Duration();
  const float f = d <= 0.0 ? 1.0f : static_cast<float>(std::clamp(t / d, 0.0, 1.0));
  return EvaluateEase(ease_, f, overshoot_);
}

bool Tween::LinkBroken() const {
  return linked_ && link_.Get() == nullptr;
}

void Tween::RenderAt(double t) {
  if (!started_) {
    started_ = true;
    lastLoop_ = 0;
    lastLocal_ = 0.0;
    Begin();
  }
  const double d = Duration();
  if (d <= 0.0) {
    Seek(0.0, 0.0, true);
    return;
  }
  int loop = 0;
  double local = 0.0;
  if (!IsEndless() && t + ReachMargin(TotalDuration()) >= TotalDuration()) {
    loop = loops_ - 1;
    local = d;
  } else {
    loop = static_cast<int>(std::floor((t + ReachMargin(t)) / d));
    local = std::max(0.0, t - loop * d);
  }
  auto seekInLoop = [this, d](double from, double to) {
    const bool back = loopMode_ == LoopMode::BackAndForth && (lastLoop_ % 2) == 1;
    if (back) {
      Seek(d - from, d - to, false);
    } else {
      Seek(from, to, true);
    }
  };
  if (loop < lastLoop_) {  // played back to an earlier loop (a restarting parent sequence)
    lastLoop_ = loop;
    lastLocal_ = 0.0;
    OnLoopStart();
  }
  if (loop - lastLoop_ > 2) {
    lastLoop_ = loop - 1;  // loops skipped in one step look the same as the last of them
    lastLocal_ = 0.0;
  }
  while (lastLoop_ < loop) {
    seekInLoop(lastLocal_, d);
    ++lastLoop_;
    lastLocal_ = 0.0;
    OnLoopStart();
  }
  seekInLoop(lastLocal_, local);
  lastLocal_ = local;
}

void Tween::Advance(double dt) {
  if (!IsActive()) {
    return;
  }
  if (LinkBroken()) {
    Kill();
    return;
  }
  std::shared_ptr<Tween> self = shared_from_this();  // callbacks may drop every other owner
  elapsed_ += dt;
  double t = elapsed_ - delay_;
  if (t < -ReachMargin(delay_)) {
    return;
  }
  t = std::max(0.0, t);
  if (!IsEndless() && t + ReachMargin(delay_ + TotalDuration()) >= TotalDuration()) {
    RenderAt(TotalDuration());
    if (IsActive()) {
      FinishCompleted(true);
    }
    return;
  }
  RenderAt(t);
}

void Tween::FinishCompleted(bool runCallback) {
  completed_ = true;
  if (runCallback && onComplete_) {
    std::function<void()> callback = onComplete_;
    callback();
  }
}

void Tween::Kill() {
  if (parent_ != nullptr || completed_ || killed_) {
    return;  // a tween inside a sequence lives and dies with it
  }
  killed_ = true;
  OnKilled();
}

void Tween::Complete() {
  if (parent_ != nullptr || !IsActive()) {
    return;
  }
  if (IsEndless()) {
    Kill();
    return;
  }
  std::shared_ptr<Tween> self = shared_from_this();
  callbacksSuppressed_ = true;
  RenderAt(TotalDuration());
  callbacksSuppressed_ = false;
  if (IsActive()) {
    FinishCompleted(true);
  }
}

}  // namespace lv::engine
