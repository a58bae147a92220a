#pragma once

#include <memory>
#include <utility>

#include "engine/scene/RoutineState.h"

namespace lv::engine {

// A handle on a started routine; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  // True while the routine has not finished and has not been stopped.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<detail::RoutineState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace lv::engine
