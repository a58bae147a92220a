#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace lv::engine {

class SceneObject;
class Sequence;
class TweenManager;

// How an endless or repeated tween starts each further loop: Restart jumps back to the start;
// BackAndForth plays the way back as the way out in reverse.
enum class LoopMode : std::int32_t { Restart, BackAndForth };

// Something that changes over time on the engine's clock: a value tween, a shake, or a sequence
// of them. Made by the TweenManager, which plays it from the frame after it was made (so a tween
// made at frame time T has played exactly `now - T` seconds). It takes its start value when it
// starts playing (after its delay), not when it is made.
//
// Settings are chainable and meant to be made right after creation:
//   tweens.MoveZ(panel, -4.73f, 0.4f)->SetEase(Ease::OutCubic).OnComplete([] { ... });
// A tween ends either completed (it reached its end, or Complete was called: its completion
// callback runs) or killed (Kill, its linked object destroyed, its target's tweens killed: it
// stops where it is and no callback runs).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Without SetEase the tween uses the manager's default ease (OutQuad) of its creation time.
  // Sequences ignore eases: they always run linearly in time.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& SetDelay(float seconds);
  // loops: the number of plays, -1 for endless.
  Tween& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
  // Update in the late phase of the frame (after the late updates) instead of the tweens phase.
  Tween& SetLate(bool late = true);
  // Killed (not completed) when the object is destroyed.
  Tween& LinkTo(SceneObject* object);
  // What KillTweensOf matches; the helpers set the object they animate.
  Tween& SetTarget(const void* target);
  Tween& OnComplete(std::function<void()> callback);

  Ease GetEase() const { return ease_; }
  float Overshoot() const { return overshoot_; }
  float Delay() const { return delay_; }
  virtual float Duration() const { return duration_; }  // one loop, without the delay
  int Loops() const { return loops_; }
  LoopMode GetLoopMode() const { return loopMode_; }
  bool IsEndless() const { return loops_ < 0; }
  bool IsLate() const { return late_; }
  const void* Target() const { return target_; }

  // Still playing (or waiting for its delay): neither completed nor killed. A tween inside a
  // sequence is active as long as its sequence is.
  bool IsActive() const;
  bool IsCompleted() const { return completed_; }
  bool IsKilled() const { return killed_; }
  bool HasStarted() const { return started_; }
  bool IsInSequence() const { return parent_ != nullptr; }
  // Seconds played since it was made, including the delay.
  double Elapsed() const { return elapsed_; }

  // Stops it where it is; no completion callback. Tweens inside a sequence are killed with it.
  void Kill();
  // Jumps to the end and runs the completion callback (a sequence skips its inner callbacks). An
  // endless tween cannot complete: it is killed.
  void Complete();

 protected:
  Tween(TweenManager& manager, float duration);

  // Called once, when the tween first plays: take the start values.
  virtual void Begin() {}
  // Shows the tween at loop-local time `to` (0..Duration()), coming from `from`.
  virtual void Seek(double from, double to, bool forward) = 0;
  // Called when a further loop starts (sequences reset their items).
  virtual void OnLoopStart() {}
  // For a value tween of one loop: the eased fraction at loop-local time t.
  float EasedFraction(double t) const;
  virtual void OnKilled() {}

  TweenManager& Manager() const { return manager_; }
  bool callbacksSuppressed_ = false;

 private:
  friend class TweenManager;
  friend class Sequence;

  double TotalDuration() const;
  // How close to an end of this length (seconds) the play head counts as having reached it.
  static double ReachMargin(double length);
  // Shows the tween at time t since its start (after the delay), 0..TotalDuration().
  void RenderAt(double t);
  // Plays dt more seconds; completes it when it reaches its end.
  void Advance(double dt);
  void FinishCompleted(bool runCallback);
  bool LinkBroken() const;

  TweenManager& manager_;
  float duration_;
  Ease ease_;
  float overshoot_ = kDefaultOvershoot;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopMode loopMode_ = LoopMode::Restart;
  bool late_ = false;
  const void* target_ = nullptr;
  Ref<SceneObject> link_;
  bool linked_ = false;
  std::function<void()> onComplete_;
  Sequence* parent_ = nullptr;

  std::uint64_t createdFrame_ = 0;
  double elapsed_ = 0.0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  int lastLoop_ = 0;
  double lastLocal_ = 0.0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace lv::engine
