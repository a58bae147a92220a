#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lv::demo {

// Lets the player drag its object (which has a collider) over the x-z plane with the mouse or
// the first finger: pressing on the collider picks it up, moving carries it with the grab
// offset kept, releasing puts it down. Other fingers are ignored; the mouse is ignored while a
// finger is on the screen.
class DragToken : public engine::Component {
 public:
  bool IsDragging() const { return dragging_; }

 protected:
  void OnFrame() override;

 private:
  // The point under a screen position in the object's plane, and whether the ray hits us.
  engine::Vector3 PlanePoint(engine::Vector2 screen) const;
  bool HitsSelf(engine::Vector2 screen) const;
  void Begin(engine::Vector2 screen, std::int32_t pointer);
  void Follow(engine::Vector2 screen);

  bool dragging_ = false;
  std::int32_t pointer_ = -999;  // finger id, -1 for the mouse
  engine::Vector3 offset_;
};

}  // namespace lv::demo
