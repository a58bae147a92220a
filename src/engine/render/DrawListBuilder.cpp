/*
 * Gathers one frame in two passes. The world pass goes through the flat object list and then sorts
 * by depth, while the UI pass walks down from each canvas so that tree order becomes drawing
 * order. Both copy the values to draw into the items and lay out text on the way. The camera only
 * fills in the view fields; it does not filter the items.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::engine {

namespace {

// An object whose destruction has been requested is left out even while it is still active.
bool Visible(const SceneObject& object) {
  return !object.IsDestroyRequested() && object.ActiveInHierarchy();
}

// What every item carries: its kind, its object, its final transform and its colour.
DrawItem NewItem(DrawKind kind, const SceneObject& object, const Matrix4& transform, Color color) {
  DrawItem item;
  item.Kind = kind;
  item.Object = &object;
  item.Transform = transform;
  item.Color = color;
  return item;
}

void AddWorldItems(const SceneObject& object, const TextMetrics& metrics,
                   std::vector<DrawItem>& out) {
  if (object.GetComponent<UiRect>() != nullptr) {
    return;  // UI is drawn with its canvas
  }
  const Matrix4 world = object.GetTransform().WorldMatrix();
  // Depth belongs to the object, so its sprites and labels share it and only their SortingOrder,
  // then component order, separates them.
  const float depth = object.GetTransform().Position().y;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) {
      continue;
    }
    if (const auto* display = dynamic_cast<const SpriteDisplay*>(component.get())) {
      if (!display->Sprite) {
        continue;
      }
      DrawItem item = NewItem(DrawKind::Sprite, object, world, display->Color);
      item.Sprite = display->Sprite;
      item.Depth = depth;
      item.SortingOrder = display->SortingOrder;
      out.push_back(std::move(item));
    } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
      DrawItem item = NewItem(DrawKind::Text, object, world, label->Color);
      item.Text = label->Layout(metrics);
      item.FontSize = label->FontSize;
      item.Depth = depth;
      item.SortingOrder = label->SortingOrder;
      out.push_back(std::move(item));
    }
  }
}

// The clip is passed by value: narrowing it below affects this object's descendants and never its
// siblings.
void AddUiItems(const SceneObject& object, const TextMetrics& metrics, std::optional<Rect> clip,
                std::vector<DrawItem>& out) {
  // Returning before the child loop hides the whole subtree along with the object.
  if (!Visible(object)) {
    return;
  }
  const auto* rect = object.GetComponent<UiRect>();
  if (rect != nullptr) {
    const Matrix4 toCanvas = rect->CanvasMatrix();
    const Rect area = rect->OwnRect();
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) {
        continue;
      }
      if (const auto* image = dynamic_cast<const UiImage*>(component.get())) {
        DrawItem item = NewItem(DrawKind::UiImage, object, toCanvas, image->Color);
        item.Area = area;
        // Unlike a world sprite, an image without a sprite still makes an item, since it is drawn
        // as a plain rectangle.
        item.Sprite = image->Sprite;
        item.FillAmount = image->FillAmount;
        item.FillMethod = static_cast<std::int32_t>(image->Fill);
        item.FillFromEnd = image->FillFromEnd;
        item.Clip = clip;
        out.push_back(std::move(item));
      } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
        DrawItem item = NewItem(DrawKind::UiText, object, toCanvas, label->Color);
        item.Area = area;
        item.Text = label->Layout(metrics);
        item.FontSize = label->FontSize;
        item.Clip = clip;
        out.push_back(std::move(item));
      }
    }
    // The clip is narrowed only after the object's own items are added, so its own rectangle does
    // not cut them. Nested clips intersect: x from 0 to 100 and from 50 to 150 leaves 50 to 100.
    // Clips that do not overlap leave a zero-size rectangle, which still counts as a clip.
    if (rect->ClipChildren) {
      const Rect bounds = rect->CanvasBounds();
      clip = clip ? Rect::Intersect(*clip, bounds) : bounds;
    }
  }
  // An object without a UiRect draws nothing here, but its children are still visited with the
  // same clip.
  for (const SceneObject* child : object.Children()) {
    AddUiItems(*child, metrics, clip, out);
  }
}

}  // namespace

DrawList DrawListBuilder::Build(Engine& engine, const TextMetrics& metrics) {
  DrawList list;
  list.ScreenSize = engine.GetInput().ScreenSize();
  if (Camera* camera = Camera::Main(engine)) {
    const Vector3 at = camera->Object()->GetTransform().Position();
    list.HasCamera = true;
    // The view area is taken from the camera's x and z alone, so it matches a camera without
    // rotation.
    list.ViewMin = {at.x - camera->HalfWidth(), at.z - camera->HalfHeight()};
    list.ViewMax = {at.x + camera->HalfWidth(), at.z + camera->HalfHeight()};
    list.Viewport = camera->Viewport();
  } else {
    // With no main camera the viewport still gets a portrait shape, HasCamera stays false and the
    // items are collected as usual.
    list.Viewport = Camera::FitViewport(list.ScreenSize, {1080.0f, 1920.0f});
  }

  for (const auto& object : engine.Objects()) {
    if (Visible(*object)) {
      AddWorldItems(*object, metrics, list.World);
    }
  }
  // Depth is compared first: an item at depth 0 with order 5 comes before one at depth 1 with
  // order 0. The sort must be stable, because full ties rely on the order in which items were
  // added.
  std::stable_sort(list.World.begin(), list.World.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.Depth != b.Depth) {
      return a.Depth < b.Depth;
    }
    return a.SortingOrder < b.SortingOrder;
  });

  std::vector<UiCanvas*> canvases = engine.FindComponents<UiCanvas>();
  // Canvases with equal sorting order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](UiCanvas* a, UiCanvas* b) { return a->SortingOrder < b->SortingOrder; });
  for (UiCanvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) {
      continue;
    }
    list.CanvasScale = canvas->ScaleFactor();
    AddUiItems(*canvas->Object(), metrics, std::nullopt, list.Ui);
  }
  return list;
}

}  // namespace lv::engine
