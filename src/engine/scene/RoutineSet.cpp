#include "engine/scene/RoutineSet.h"

#include <algorithm>

namespace lv::engine {

RoutineHandle RoutineSet::Start(Engine& engine, Routine routine) {
  std::shared_ptr<detail::RoutineState> state = routine.Release();
  if (!state || !state->handle) {
    return {};
  }
  Prune();
  state->engine = &engine;
  states_.push_back(state);
  RoutineHandle handle(state);
  state->Resume();  // runs at once up to its first wait
  return handle;
}

void RoutineSet::Stop(const RoutineHandle& handle) {
  if (auto state = handle.Lock()) {
    auto it = std::find(states_.begin(), states_.end(), state);
    if (it != states_.end()) {
      state->Stop();
    }
  }
  Prune();
}

void RoutineSet::StopAll() {
  // Stopping may run destructors that touch this set; work on a copy.
  std::vector<std::shared_ptr<detail::RoutineState>> states = states_;
  for (auto& state : states) {
    state->Stop();
  }
  Prune();
}

std::size_t RoutineSet::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->done; }));
}

void RoutineSet::Prune() {
  std::erase_if(states_, [](const auto& s) { return s->done && !s->running; });
}

}  // namespace lv::engine
