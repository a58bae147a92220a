#pragma once

#include <memory>

#include "engine/scene/RoutineSet.h"

namespace lv::engine {

class Engine;
class Input;
class SceneObject;
class TweenManager;

// The behaviour of a scene object. A component acts only at these moments, each called by the
// engine on the frame thread:
//   OnCreate      once, the first time the component is active in the hierarchy (for objects
//                 made by a scene builder: after the builder has returned, so fields are set)
//   OnActivate    whenever it becomes active (right after OnCreate the first time)
//   OnStart       once, before its first OnFrame
//   OnFrame       every frame (the per-frame updates phase)
//   OnLateFrame   every frame, after routines and tweens
//   OnDeactivate  whenever it stops being active (object or an ancestor set inactive, component
//                 disabled, or destroyed while active)
//   OnDestroy     once, at the end of the frame in which it or its object was destroyed (only if
//                 OnCreate ran)
//   OnTap         the player pressed and released on this object's collider
// Routines started by a component stop when its object becomes inactive or it is destroyed.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject* Object() const { return object_; }
  Engine& GetEngine() const;
  TweenManager& Tweens() const;
  const Input& GetInput() const;

  // A disabled component gets no moments but OnDeactivate; its object stays as it is.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, its object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }

  // Starts a routine owned by this component: it runs at once up to its first wait. Refused
  // (with a warning in the log, an empty handle back) when the component is not active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}
  virtual void OnTap() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class TapDispatcher;  // delivers OnTap

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;  // OnActivate was the last of OnActivate/OnDeactivate called
  bool started_ = false;
  bool destroyed_ = false;
  RoutineSet routines_;
};

}  // namespace lv::engine
