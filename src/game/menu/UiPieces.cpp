/*
 * Builds UI objects in code by stacking: Rect creates an object with its rectangle, Fill stretches
 * one over its parent, and Image and Text add their component to the object of the rectangle they
 * are given. Button combines all of them and puts the caption on a child object of its own.
 */
#include "game/menu/UiPieces.h"

#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::game {

engine::UiRect* UiPieces::Rect(engine::Engine& engine, const std::string& name,
                               engine::SceneObject* parent, engine::Vector2 size,
                               engine::Vector2 centre) {
  engine::SceneObject* object = engine.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::UiRect>();
  rect->Size = size;
  rect->AnchoredPosition = centre;
  return rect;
}

engine::UiRect* UiPieces::Fill(engine::Engine& engine, const std::string& name,
                               engine::SceneObject* parent) {
  engine::UiRect* rect = Rect(engine, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 1.0f};
  return rect;
}

engine::UiImage* UiPieces::Image(engine::UiRect* rect, engine::SpritePtr sprite,
                                 engine::Color color, bool tappable) {
  auto* image = rect->Object()->AddComponent<engine::UiImage>();
  image->Sprite = std::move(sprite);
  image->Color = color;
  image->RaycastTarget = tappable;
  return image;
}

engine::TextLabel* UiPieces::Text(engine::UiRect* rect, const std::string& text, float fontSize,
                                  engine::Color color) {
  auto* label = rect->Object()->AddComponent<engine::TextLabel>(text);
  label->FontSize = fontSize;
  label->Color = color;
  // Text is laid out from the top of its rectangle: one line's height around the middle centres
  // it (the texts of the menu and the galleries are one line each).
  const float line = rect->GetEngine().GetBackend().Metrics().LineHeight(fontSize);
  // Joining both vertical anchors at their midpoint makes the height depend on Size alone: a Fill
  // rectangle with anchors 0 and 1 ends up at 0.5, one line high.
  rect->AnchorMin.y = rect->AnchorMax.y = (rect->AnchorMin.y + rect->AnchorMax.y) / 2;
  rect->Size.y = line;
  return label;
}

engine::UiButton* UiPieces::Button(engine::Engine& engine, const std::string& name,
                                   engine::SceneObject* parent, engine::Vector2 size,
                                   engine::Vector2 centre, engine::SpritePtr plate,
                                   const std::string& caption, std::function<void()> onClick) {
  engine::UiRect* rect = Rect(engine, name, parent, size, centre);
  // The plate sprites are ink with a paper caption; a plain plate is paper with an ink one.
  const bool inked = plate != nullptr;
  // The test for a plate has to come before this move, because the caption's colour below still
  // depends on it.
  Image(rect, std::move(plate), inked ? engine::Color::White() : kPaperDark, true);
  if (!caption.empty()) {
    // Text shrinks its rectangle to one line, so on the plate's own rectangle it would squash the
    // button. The font size is 44 + 8 = 52.
    Text(Fill(engine, "Caption", rect->Object()), caption, kBodyText + 8.0f, inked ? kPaper : kInk);
  }
  auto* button = rect->Object()->AddComponent<engine::UiButton>();
  // Calling an empty std::function throws, so none is subscribed; a caller can still subscribe on
  // the returned button.
  if (onClick) {
    button->OnClick.Subscribe(std::move(onClick));
  }
  return button;
}

}  // namespace lv::game
