/*
 * Logs exceptions that escape a routine's body and manages the state a Routine holds until it is
 * started.
 */
#include "engine/scene/Routine.h"

#include <exception>
#include <string>

#include "core/log/Log.h"

namespace lv::engine {

// Nothing is rethrown, so the coroutine still reaches its final suspend and Resume can mark it
// done and destroy its frame.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    core::Log::Error(std::string("A routine failed: ") + e.what());
  } catch (...) {
    core::Log::Error("A routine failed.");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    state_ = std::move(other.state_);
  }
  return *this;
}

Routine::~Routine() = default;  // the state destroys a frame that never started

}  // namespace lv::engine
