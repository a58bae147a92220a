/*
 * Keeps callbacks and suspended coroutines in one list of entries, which Tick works through as
 * time advances. A co_await enters it through Awaiter::await_suspend; Tick removes the entry and
 * resumes the handle. A frame destroyed while it waits takes its entry out through ~Awaiter.
 */
#include "core/clock/FrameClock.h"

#include <algorithm>
#include <limits>

namespace lv::core {

FrameClock::~FrameClock() {
  // Destroying a frame runs its ~Awaiter, which calls Cancel; the flag makes that return at once.
  dying_ = true;
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  for (auto& entry : entries) {
    if (entry.coroutine) {
      entry.coroutine.destroy();
    }
  }
}

FrameClock::TimerId FrameClock::Schedule(double seconds, std::function<void()> fn,
                                         std::coroutine_handle<> coroutine) {
  const TimerId id = nextId_++;
  const double due = seconds < 0 ? time_ : time_ + seconds;
  // Work scheduled in frame 5 gets minFrame 6, so even a zero wait cannot run in the current Tick.
  entries_.push_back(Entry{id, frameCount_ + 1, due, std::move(fn), coroutine});
  return id;
}

FrameClock::TimerId FrameClock::CallNextFrame(std::function<void()> fn) {
  return Schedule(-1.0, std::move(fn), {});
}

FrameClock::TimerId FrameClock::CallAfterSeconds(double seconds, std::function<void()> fn) {
  return Schedule(seconds < 0 ? 0.0 : seconds, std::move(fn), {});
}

void FrameClock::Cancel(TimerId id) {
  if (dying_ || id == 0) {
    return;
  }
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

double FrameClock::SecondsUntilNextDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    // The clamp covers entries whose due time has passed but which have not run yet.
    soonest = std::min(soonest, std::max(0.0, entry.dueTime - time_));
  }
  return soonest;
}

bool FrameClock::IsDue(const Entry& entry) const {
  return frameCount_ >= entry.minFrame && time_ + kTimeEpsilon >= entry.dueTime;
}

void FrameClock::Tick(double deltaSeconds) {
  deltaTime_ = deltaSeconds > 0 ? deltaSeconds : 0.0;
  time_ += deltaTime_;
  ++frameCount_;

  // Take the due entries out first: what they schedule waits for a later Tick, and what they
  // cancel must not run.
  std::vector<TimerId> due;
  // Ids are collected, not iterators, because callbacks may grow or shrink entries_. If one
  // throws, the due entries after it stay listed for the next Tick.
  for (const auto& entry : entries_) {
    if (IsDue(entry)) {
      due.push_back(entry.id);
    }
  }
  for (TimerId id : due) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) {
      continue;  // cancelled by an earlier callback of this tick
    }
    Entry entry = std::move(*it);
    // Erased before it runs, so cancelling its own id inside the callback does nothing.
    entries_.erase(it);
    if (entry.coroutine) {
      entry.coroutine.resume();
    } else if (entry.fn) {
      entry.fn();
    }
  }
}

FrameClock::Awaiter::~Awaiter() {
  // The id is nonzero only while suspended: await_resume and a move both reset it.
  if (id_ != 0 && clock_ != nullptr) {
    clock_->Cancel(id_);
  }
}

void FrameClock::Awaiter::await_suspend(std::coroutine_handle<> handle) {
  id_ = clock_->Schedule(seconds_, {}, handle);
}

}  // namespace lv::core
