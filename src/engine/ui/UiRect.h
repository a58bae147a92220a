#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// A rectangle of the UI canvas. Its anchors (AnchorMin, AnchorMax: fractions of the parent
// rectangle) and its size give its extent; the pivot (fraction of its own size) is placed at the
// anchor reference point plus AnchoredPosition. With AnchorMin == AnchorMax the rectangle has
// exactly Size; with stretched anchors Size is added to the anchored span.
//
// The parent rectangle is the nearest ancestor's UiRect (the canvas at the root). The object's
// local scale and rotation apply around the pivot, and compose down the hierarchy.
class UiRect : public Component {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 Size{100.0f, 100.0f};
  Vector2 AnchoredPosition;
  // Children are drawn clipped to this rectangle.
  bool ClipChildren = false;

  UiRect* ParentRect() const;
  // The rectangle in its parent's local space (the space in which the parent's rect is given).
  Rect LocalRect() const;
  // The rectangle's corners in its own space: lower left at -Pivot * size.
  Rect OwnRect() const;
  // Own space to canvas space (UI units, origin at the canvas centre).
  Matrix4 CanvasMatrix() const;
  // The axis-aligned canvas-space box around the rectangle.
  Rect CanvasBounds() const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
};

}  // namespace lv::engine
