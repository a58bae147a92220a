/*
 * Turns touch or mouse input into movement of the object across its own horizontal plane. OnFrame
 * reads the input once a frame; a press that HitsSelf accepts leads to Begin, and later frames
 * call Follow until the release. The shared state is dragging_, pointer_ and offset_, and a drag
 * goes on only for the pointer that began it.
 */
#include "DragToken.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace lv::demo {

// Takes x and z from the camera but y from the object, so dragging never changes its height.
engine::Vector3 DragToken::PlanePoint(engine::Vector2 screen) const {
  engine::Camera* camera = engine::Camera::Main(GetEngine());
  if (camera == nullptr) {
    return Object()->GetTransform().Position();
  }
  const engine::Vector3 onCamera = camera->ScreenToWorld(screen);
  return {onCamera.x, Object()->GetTransform().Position().y, onCamera.z};
}

bool DragToken::HitsSelf(engine::Vector2 screen) const {
  engine::Camera* camera = engine::Camera::Main(GetEngine());
  if (camera == nullptr) {
    return false;
  }
  const auto hit = engine::Physics::Raycast(GetEngine(), camera->ScreenPointToRay(screen));
  // A hit on a child of the object counts too, but another collider in front of it blocks the
  // grab.
  return hit && hit->Object != nullptr && hit->Object->IsDescendantOf(Object());
}

void DragToken::Begin(engine::Vector2 screen, std::int32_t pointer) {
  dragging_ = true;
  pointer_ = pointer;
  // Keeps the object from jumping to the pointer. With the object at x -2 and a press at x -1.8
  // the offset is -0.2, so moving the pointer to x 0 puts the object at x -0.2.
  offset_ = Object()->GetTransform().Position() - PlanePoint(screen);
}

void DragToken::Follow(engine::Vector2 screen) {
  Object()->GetTransform().SetPosition(PlanePoint(screen) + offset_);
}

void DragToken::OnFrame() {
  const engine::Input& input = GetInput();
  if (input.TouchCount() > 0) {
    const engine::Touch& touch = input.GetTouch(0);
    switch (touch.Phase) {
      case engine::TouchPhase::Began:
        if (HitsSelf(touch.Position)) {
          Begin(touch.Position, touch.FingerId);
        }
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (dragging_ && pointer_ == touch.FingerId) {
          Follow(touch.Position);
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Cancelled:
        if (dragging_ && pointer_ == touch.FingerId) {
          // The last position is applied before the drag is cleared, so movement in the release
          // frame is not lost.
          Follow(touch.Position);
          dragging_ = false;
          pointer_ = -999;
        }
        break;
    }
    return;
  }
  const engine::Vector2 mouse = input.MousePosition();
  if (input.MouseButtonPressed()) {
    if (HitsSelf(mouse)) {
      Begin(mouse, -1);
    }
  } else if (input.MouseButtonHeld()) {
    if (dragging_ && pointer_ == -1) {
      Follow(mouse);
    }
  } else if (input.MouseButtonReleased() && dragging_ && pointer_ == -1) {
    Follow(mouse);
    dragging_ = false;
    pointer_ = -999;
  }
}

}  // namespace lv::demo
