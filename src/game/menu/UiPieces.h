#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace lv::engine {
class Engine;
class SceneObject;
class TextLabel;
class UiButton;
class UiImage;
class UiRect;
}  // namespace lv::engine

namespace lv::game {

// The pieces the menu and the galleries are built from: UI rectangles with an image, a text or
// a button, placed by centre and size on the reference canvas, in the look of the game's art.
struct UiPieces {
  // Paper and ink tones of the art, and its red accent.
  static constexpr engine::Color kPaper{0.937f, 0.902f, 0.824f};      // #efe6d2
  static constexpr engine::Color kPaperDark{0.871f, 0.824f, 0.722f};  // #ded2b8
  static constexpr engine::Color kPaperDeep{0.788f, 0.722f, 0.588f};  // #c9b896
  static constexpr engine::Color kInk{0.169f, 0.149f, 0.133f};        // #2b2622
  static constexpr engine::Color kInkSoft{0.365f, 0.329f, 0.298f};    // #5d544c
  static constexpr engine::Color kInkPale{0.561f, 0.522f, 0.478f};    // #8f857a
  static constexpr engine::Color kRed{0.702f, 0.149f, 0.118f};        // #b3261e

  // The smallest side of anything a finger taps, and the smallest body text.
  static constexpr float kMinTouch = 144.0f;
  static constexpr float kBodyText = 44.0f;

  // An object with a UI rectangle of that size, centred at `centre` of its parent rectangle.
  static engine::UiRect* Rect(engine::Engine& engine, const std::string& name,
                              engine::SceneObject* parent, engine::Vector2 size,
                              engine::Vector2 centre);
  // A rectangle stretched over the whole parent.
  static engine::UiRect* Fill(engine::Engine& engine, const std::string& name,
                              engine::SceneObject* parent);
  // An image (a sprite, or a plain rectangle of the colour when there is none). Decoration
  // images let taps through.
  static engine::UiImage* Image(engine::UiRect* rect, engine::SpritePtr sprite,
                                engine::Color color = engine::Color::White(),
                                bool tappable = false);
  // A line of text centred in the rectangle (whose height becomes the line's).
  static engine::TextLabel* Text(engine::UiRect* rect, const std::string& text, float fontSize,
                                 engine::Color color = kInk);
  // A button: a plate (an ink sprite, or a paper rectangle without one) with a centred caption
  // that reads on it; `onClick` runs on each click.
  static engine::UiButton* Button(engine::Engine& engine, const std::string& name,
                                  engine::SceneObject* parent, engine::Vector2 size,
                                  engine::Vector2 centre, engine::SpritePtr plate,
                                  const std::string& caption, std::function<void()> onClick);
};

}  // namespace lv::game
