#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace lv::engine {

class Component;
class Engine;
class Input;
class SceneObject;

// Turns this frame's press and release of the first finger (or, with no finger on the screen, of
// the mouse button) into taps on colliders and clicks on UI buttons.
//
// A tap reaches the components of the collider under both the press and the release of the same
// finger (or of the mouse); a click reaches the UI button under both the press and the release.
// The engine calls Dispatch once per frame, after the input model has begun the frame.
class TapDispatcher {
 public:
  explicit TapDispatcher(Engine& engine) : engine_(engine) {}

  void Dispatch(const Input& input);

 private:
  // What the first finger or the mouse did in this frame; the mouse is finger kMouse.
  struct PointerChange {
    enum class Kind { Press, Release, Cancel };
    Kind What;
    Vector2 Position;
    std::int32_t FingerId;
  };
  static constexpr std::int32_t kMouse = -1;

  static std::optional<PointerChange> Decode(const Input& input);
  void DeliverTaps(const PointerChange& change);
  void DeliverClicks(const PointerChange& change);
  SceneObject* ColliderObjectAt(Vector2 screenPoint) const;
  Component* ButtonAt(Vector2 screenPoint) const;

  Engine& engine_;
  Ref<SceneObject> pressedCollider_;
  Ref<Component> pressedButton_;
  // The finger whose press chose pressedCollider_; none has pressed yet at the start.
  std::int32_t pressedFinger_ = -1000;
};

}  // namespace lv::engine
