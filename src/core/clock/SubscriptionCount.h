#pragma once

#include <atomic>
#include <cstddef>

namespace lv::core {

// How many subscribers every Callback of the process holds together: a long run reads it to
// see that nothing subscribes again and again without unsubscribing.
//
// A Callback keeps one Token for each subscriber it holds; the token counts itself while it
// lives, copies included, so the count follows the callbacks however they are copied, moved
// or destroyed.
class SubscriptionCount {
 public:
  // The subscribers held by all callbacks now.
  static std::size_t Live() { return live_.load(std::memory_order_relaxed); }

  class Token {
   public:
    Token() { live_.fetch_add(1, std::memory_order_relaxed); }
    Token(const Token&) : Token() {}
    // Both tokens exist before and after: the count stays.
    Token& operator=(const Token&) { return *this; }
    ~Token() { live_.fetch_sub(1, std::memory_order_relaxed); }
  };

 private:
  inline static std::atomic<std::size_t> live_{0};
};

}  // namespace lv::core
