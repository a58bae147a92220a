/*
 * Shares ownership of a component's started routines, drops finished ones when others are started
 * or stopped, and stops the rest on destruction.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace lv::engine {

class Engine;

// The routines of one owner (a component).
class RoutineSet {
 public:
  RoutineSet() = default;
  RoutineSet(const RoutineSet&) = delete;
  RoutineSet& operator=(const RoutineSet&) = delete;
  ~RoutineSet() { StopAll(); }

  RoutineHandle Start(Engine& engine, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll();
  std::size_t RunningCount() const;

 private:
  void Prune();
  // May still hold finished routines until the next Prune, so RunningCount checks each one.
  std::vector<std::shared_ptr<detail::RoutineState>> states_;
};

}  // namespace lv::engine
