#pragma once

#include "engine/scene/Ref.h"

namespace lv::engine {

// A component class with one instance reachable class-wide through Instance().
//
// Derive as `class AudioManager : public Component, public SingleInstance<AudioManager>` and call
// ClaimInstance(this) first thing in OnCreate: it answers false (and destroys the component's
// object at the end of the frame) when another live instance exists, in which case OnCreate
// should return at once. Instance() is nullptr when there is none or it has been destroyed.
template <typename T>
class SingleInstance {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  bool ClaimInstance(T* self);

 private:
  inline static Ref<T> instance_;
};

}  // namespace lv::engine

#include "engine/scene/SceneObject.h"

namespace lv::engine {

template <typename T>
bool SingleInstance<T>::ClaimInstance(T* self) {
  T* current = instance_.Get();
  // An instance whose object is being destroyed in this frame no longer counts.
  if (current != nullptr && current != self && !current->Object()->IsDestroyRequested()) {
    self->GetEngine().Destroy(self->Object());
    return false;
  }
  instance_ = Ref<T>(self);
  return true;
}

}  // namespace lv::engine
