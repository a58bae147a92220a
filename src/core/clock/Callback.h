#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/clock/SubscriptionCount.h"

namespace lv::core {

// An ordered list of subscribers invoked one after another.
//
// Subscribe returns an id that Unsubscribe takes. A subscriber may unsubscribe itself (or any
// other) while being invoked: a removed subscriber is never called again, not even later in the
// same Invoke. Subscribers added during an Invoke are called from the next Invoke on.
// Every subscriber held counts in SubscriptionCount::Live.
template <typename... Args>
class Callback {
 public:
  using Handler = std::function<void(Args...)>;
  using SubscriptionId = std::uint64_t;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = nextId_++;
    entries_.push_back(
        Entry{id, std::make_shared<Handler>(std::move(handler)), SubscriptionCount::Token()});
    return id;
  }

  // Removes the subscriber; an unknown id is ignored.
  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : entries_) {
      if (entry.id == id && entry.handler) {
        entry.handler.reset();
        entry.counted.reset();
        ++removed_;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& entry : entries_) {
      entry.handler.reset();
      entry.counted.reset();
    }
    removed_ = entries_.size();
    Compact();
  }

  bool HasSubscribers() const { return entries_.size() > removed_; }
  std::size_t SubscriberCount() const { return entries_.size() - removed_; }

  // Calls every subscriber in order. The arguments are passed on as given to each subscriber.
  // A subscriber that throws stops the walk; the exception reaches the caller and the list stays
  // consistent.
  void Invoke(Args... args) {
    InvokeScope scope(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      // Hold the handler so that unsubscribing during the call cannot destroy it mid-call.
      std::shared_ptr<Handler> handler = entries_[i].handler;
      if (handler) {
        (*handler)(args...);
      }
    }
  }

 private:
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
    // Present while the handler is.
    std::optional<SubscriptionCount::Token> counted;
  };

  // Marks the list as being walked, and tidies it when the outermost walk ends, however it ends.
  class InvokeScope {
   public:
    explicit InvokeScope(Callback& callback) : callback_(callback) { ++callback_.invoking_; }
    ~InvokeScope() {
      --callback_.invoking_;
      callback_.Compact();
    }
    InvokeScope(const InvokeScope&) = delete;
    InvokeScope& operator=(const InvokeScope&) = delete;

   private:
    Callback& callback_;
  };

  // Drops removed entries once no Invoke is walking the list.
  void Compact() {
    if (invoking_ > 0 || removed_ == 0) {
      return;
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  SubscriptionId nextId_ = 1;
  std::size_t removed_ = 0;
  int invoking_ = 0;
};

}  // namespace lv::core
