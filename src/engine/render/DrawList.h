#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace lv::engine {

class SceneObject;

enum class DrawKind : std::int32_t { Sprite, Text, UiImage, UiText };

// One thing to draw, with everything the renderer needs and nothing it must look up.
//
// World items (Sprite, Text): Transform maps the item's own space to world space; a sprite's own
// space has the sprite rectangle in the x-z plane (x from -Pivot.x * Size.x, z from
// -Pivot.y * Size.y); a text block's own space has its lines in the x-z plane, the first line's
// top at z = 0, and the block (Text.BlockWidth wide, lines placed by their X) centred on x = 0.
// UI items (UiImage, UiText): Transform maps the item's own space to canvas units (origin at the
// canvas centre, y up), Area is the item's rectangle in its own space.
struct DrawItem {
  DrawKind Kind = DrawKind::Sprite;
  const SceneObject* Object = nullptr;
  Matrix4 Transform;
  engine::Color Color = engine::Color::White();
  SpritePtr Sprite;  // Sprite and UiImage; may be empty for a UiImage (plain rectangle)
  Rect Area;         // UI items: the rectangle in own space
  float FillAmount = 1.0f;
  std::int32_t FillMethod = 0;
  bool FillFromEnd = false;
  LaidOutText Text;  // Text and UiText, with colours already multiplied by the label's alpha
  float FontSize = 0.0f;
  // UI items: clip rectangle in canvas units, when an ancestor clips its children.
  std::optional<Rect> Clip;
  // World items: depth (world y) and sorting order they were sorted by.
  float Depth = 0.0f;
  std::int32_t SortingOrder = 0;

  // Same kind, object, placement, colour, sprite (the same one, not an equal one) and text.
  bool operator==(const DrawItem&) const = default;
};

// What one frame shows: world items from far to near (world y ascending, then sorting order,
// then creation order), then UI items canvas by canvas (sorting order) in hierarchy order.
struct DrawList {
  std::vector<DrawItem> World;
  std::vector<DrawItem> Ui;
  // The main camera's view: world area shown (x from ViewMin.x to ViewMax.x, z from ViewMin.y to
  // ViewMax.y), the screen viewport it covers, and canvas units to screen pixels.
  Vector2 ViewMin;
  Vector2 ViewMax;
  Rect Viewport;
  Vector2 ScreenSize;
  float CanvasScale = 1.0f;
  bool HasCamera = false;

  // Two frames with equal draw lists show the same picture.
  bool operator==(const DrawList&) const = default;
};

}  // namespace lv::engine
