/*
 * Tells whether a routine still runs, through a weak reference to its state.
 */
#include "engine/scene/RoutineHandle.h"

namespace lv::engine {

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->done;
}

}  // namespace lv::engine
