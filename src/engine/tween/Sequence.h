#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace lv::engine {

// A timeline of tweens, nested sequences, pauses and callbacks, played as one tween.
//
// Append places an item at the current end; Join at the start of the item added last; Insert at
// a given time. A child's own delay becomes a gap before it (and counts as part of its place).
// AppendInterval extends the end by a pause; AppendCallback is a zero-length item at the current
// end. The duration is the furthest end of the items and pauses. A sequence always runs linearly
// in time; callbacks run when the play head passes them (also when a frame jumps past several).
// Endless children play once. Items are added before the sequence starts playing.
class Sequence : public Tween {
 public:
  explicit Sequence(TweenManager& manager);
  // Items outlive their sequence when someone else holds them; they then end with it.
  ~Sequence() override;

  Sequence& Append(const TweenPtr& tween);
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(float time, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

  float Duration() const override { return static_cast<float>(end_); }

 protected:
  void Begin() override;
  void Seek(double from, double to, bool forward) override;
  void OnLoopStart() override;
  void OnKilled() override;

 private:
  struct Item {
    double Position = 0.0;
    TweenPtr Child;                  // empty for a callback
    std::function<void()> Callback;  // callbacks only
    bool Passed = false;             // rendered at its end (tweens) or run (callbacks)
  };

  bool CanAdd(const TweenPtr& tween) const;
  void AddItem(double position, const TweenPtr& tween);
  void AddCallback(double position, std::function<void()> callback);

  std::vector<Item> items_;  // kept sorted by position; equal positions keep insertion order
  double end_ = 0.0;
  double lastItemStart_ = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace lv::engine
