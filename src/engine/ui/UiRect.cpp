/*
 * Computes the layout of nested UI rectangles on demand and caches nothing. LocalRect resolves
 * anchors, size and pivot against the parent's OwnRect, which recurses upwards until a canvas or a
 * rectangle without a parent ends it. CanvasMatrix chains the placements the same way, and
 * CanvasBounds and the hit test build on it.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"

namespace lv::engine {

namespace {
// The canvas-space rectangle a rectangle without any parent rectangle is laid out in.
constexpr Rect kDefaultParent{-540.0f, -960.0f, 1080.0f, 1920.0f};
}  // namespace

UiRect* UiRect::ParentRect() const {
  // Ancestors without a UiRect are skipped, so plain grouping objects do not affect the layout.
  for (SceneObject* o = Object()->Parent(); o != nullptr; o = o->Parent()) {
    if (auto* rect = o->GetComponent<UiRect>()) {
      return rect;
    }
  }
  return nullptr;
}

Rect UiRect::LocalRect() const {
  if (const auto* canvas = Object()->GetComponent<UiCanvas>()) {
    return canvas->CanvasRect();
  }
  const UiRect* parent = ParentRect();
  const Rect pr = parent != nullptr ? parent->OwnRect() : kDefaultParent;
  const Vector2 lo = pr.Min() + Vector2::Scale(AnchorMin, pr.Size());
  const Vector2 hi = pr.Min() + Vector2::Scale(AnchorMax, pr.Size());
  // In a parent 1080 wide starting at -540, anchors 0 and 1 with Size.x -40 give a width of 1040;
  // with pivot 0.5 the left edge is at -520.
  const Vector2 size = (hi - lo) + Size;
  const Vector2 pivotAt = lo + Vector2::Scale(hi - lo, Pivot) + AnchoredPosition;
  const Vector2 min = pivotAt - Vector2::Scale(Pivot, size);
  return {min.x, min.y, size.x, size.y};
}

Rect UiRect::OwnRect() const {
  const Rect local = LocalRect();
  if (Object()->GetComponent<UiCanvas>() != nullptr) {
    return local;  // the canvas's own space is canvas space
  }
  return {-Pivot.x * local.width, -Pivot.y * local.height, local.width, local.height};
}

Matrix4 UiRect::CanvasMatrix() const {
  if (Object()->GetComponent<UiCanvas>() != nullptr) {
    return Matrix4::Identity();
  }
  const Rect local = LocalRect();
  // Own space has the pivot at its origin, so translating to this point makes rotation and scale
  // act around the pivot.
  const Vector2 pivotAt = local.Min() + Vector2::Scale(Pivot, local.Size());
  const Transform& t = Object()->GetTransform();
  const Matrix4 own = Matrix4::TRS(Vector3(pivotAt), t.LocalRotation(), t.LocalScale());
  const UiRect* parent = ParentRect();
  return parent != nullptr ? parent->CanvasMatrix() * own : own;
}

Rect UiRect::CanvasBounds() const {
  const Rect own = OwnRect();
  const Matrix4 m = CanvasMatrix();
  // Under rotation any corner can be the extreme one, so all four are compared.
  Vector3 lo = m.TransformPoint({own.x, own.y, 0.0f});
  Vector3 hi = lo;
  const Vector3 corners[3] = {
      {own.XMax(), own.y, 0.0f}, {own.x, own.YMax(), 0.0f}, {own.XMax(), own.YMax(), 0.0f}};
  for (const Vector3& c : corners) {
    const Vector3 p = m.TransformPoint(c);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiRect::ContainsCanvasPoint(Vector2 canvasPoint) const {
  const Matrix4 m = CanvasMatrix();
  if (std::fabs(m.Determinant()) < 1e-12f) {
    return false;  // scaled to nothing
  }
  const Vector3 local = m.InverseAffine().TransformPoint(Vector3(canvasPoint));
  return OwnRect().Contains(local.XY());
}

}  // namespace lv::engine
