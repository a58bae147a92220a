/*
 * Plays child tweens and callbacks from one sorted timeline. The adding methods place items and
 * push end_, the duration, outwards; once play has started they add nothing. Going forward, Seek
 * walks the items in order and marks finished ones as Passed, so that they are not finished twice
 * in one loop, and OnLoopStart clears the marks.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "core/log/Log.h"

namespace lv::engine {

Sequence::Sequence(TweenManager& manager) : Tween(manager, 0.0f) {}

Sequence::~Sequence() {
  for (Item& item : items_) {
    if (item.Child) {
      // The child's pointer to this sequence does not own it and would dangle for a child that
      // someone else still holds.
      item.Child->parent_ = nullptr;
      item.Child->completed_ = IsCompleted();
      item.Child->killed_ = !IsCompleted();
    }
  }
}

bool Sequence::CanAdd(const TweenPtr& tween) const {
  if (!tween || tween.get() == this || tween->parent_ != nullptr || !tween->IsActive()) {
    core::Log::Warning(
        "A tween that is already placed, finished or missing cannot join a sequence.");
    return false;
  }
  if (HasStarted()) {
    core::Log::Warning("A sequence that has started playing takes no more items.");
    return false;
  }
  return true;
}

void Sequence::AddItem(double position, const TweenPtr& tween) {
  tween->parent_ = this;
  if (tween->IsEndless()) {
    // Done before TotalDuration is read below, since the end of the sequence is computed from it.
    tween->loops_ = 1;
  }
  // The delay moves into the position and is then zeroed, so it exists only as a gap. Appended at
  // 2 with a delay of 0.5, the child starts at 2.5, and a following Join starts there too.
  const double start = position + tween->delay_;
  tween->delay_ = 0.0f;
  Item item{start, tween, nullptr, false};
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double p, const Item& i) { return p < i.Position; });
  items_.insert(at, std::move(item));
  lastItemStart_ = start;
  // A short item inserted early does not pull the end back.
  end_ = std::max(end_, start + tween->TotalDuration());
}

void Sequence::AddCallback(double position, std::function<void()> callback) {
  Item item{position, nullptr, std::move(callback), false};
  auto at = std::upper_bound(items_.begin(), items_.end(), position,
                             [](double p, const Item& i) { return p < i.Position; });
  items_.insert(at, std::move(item));
  lastItemStart_ = position;
  end_ = std::max(end_, position);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (CanAdd(tween)) {
    AddItem(end_, tween);
  }
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (CanAdd(tween)) {
    AddItem(lastItemStart_, tween);
  }
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
  if (CanAdd(tween)) {
    AddItem(std::max(0.0f, time), tween);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!HasStarted()) {
    // Only the end moves, so a Join after the pause still lines up with the item before it.
    end_ += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!HasStarted()) {
    AddCallback(end_, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (!HasStarted()) {
    AddCallback(std::max(0.0f, time), std::move(callback));
  }
  return *this;
}

void Sequence::Begin() {}

void Sequence::Seek(double /*from*/, double to, bool forward) {
  if (!forward) {
    // The way back of a back-and-forth loop: show what has played, latest items first so that
    // earlier ones win, without callbacks.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      // A child not yet reached has no start value to show. One that the play head has backed out
      // of is clamped to 0, its starting state.
      if (it->Child && it->Child->HasStarted()) {
        it->Child->RenderAt(std::clamp(to - it->Position, 0.0, it->Child->TotalDuration()));
      }
    }
    return;
  }
  for (Item& item : items_) {
    // The margin lets an item count as reached when rounding leaves the play head just short of
    // it.
    if (item.Position > to + ReachMargin(item.Position) || !IsActive()) {
      break;  // items are sorted; a callback may have killed the sequence
    }
    if (item.Passed) {
      continue;
    }
    if (!item.Child) {
      item.Passed = true;
      if (!callbacksSuppressed_ && item.Callback) {
        item.Callback();
      }
      continue;
    }
    Tween& child = *item.Child;
    const double total = child.TotalDuration();
    const double local = std::max(0.0, to - item.Position);
    child.callbacksSuppressed_ = callbacksSuppressed_;
    // A child of length 2 placed at 1 is rendered at 1.5 when the play head is at 2.5. From 3 on,
    // however far the frame jumped, it is rendered exactly at its end, once.
    if (local + ReachMargin(item.Position + total) >= total) {
      child.RenderAt(total);
      item.Passed = true;
      if (!callbacksSuppressed_ && child.onComplete_) {
        // Called through a copy, so that replacing onComplete_ from inside the callback does not
        // destroy the function that is running.
        std::function<void()> callback = child.onComplete_;
        callback();
      }
    } else {
      child.RenderAt(local);
    }
  }
}

void Sequence::OnLoopStart() {
  for (Item& item : items_) {
    item.Passed = false;
    if (item.Child) {
      item.Child->lastLoop_ = 0;
      item.Child->lastLocal_ = 0.0;
      // Passed on so that a nested sequence clears the marks of its own items as well.
      item.Child->OnLoopStart();
    }
  }
}

void Sequence::OnKilled() {}

}  // namespace lv::engine
