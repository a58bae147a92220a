/*
 * Connects a component to the engine through the object it sits on, and runs its routines in a set
 * of its own, so they can be stopped together.
 */
#include "engine/scene/Component.h"

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace lv::engine {

Component::~Component() = default;

// Needs an attached object; Tweens and GetInput depend on this as well.
Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

TweenManager& Component::Tweens() const {
  return GetEngine().Tweens();
}

const Input& Component::GetInput() const {
  return GetEngine().GetInput();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Set before the refresh, so IsActiveAndEnabled already answers with the new value while the
  // engine updates activity.
  enabled_ = enabled;
  if (object_ != nullptr) {
    GetEngine().RefreshActivity(*object_);
  }
}

bool Component::IsActiveAndEnabled() const {
  return object_ != nullptr && enabled_ && !destroyed_ && !object_->IsDestroyRequested() &&
         object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (object_ == nullptr || !object_->ActiveInHierarchy() || destroyed_) {
    core::Log::Warning("A routine cannot start on the inactive object " +
                       (object_ != nullptr ? object_->Name() : std::string("(none)")));
    // The refused routine is destroyed on return without running, since its body starts suspended.
    return {};
  }
  return routines_.Start(GetEngine(), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  routines_.Stop(handle);
}

void Component::StopAllRoutines() {
  routines_.StopAll();
}

}  // namespace lv::engine
