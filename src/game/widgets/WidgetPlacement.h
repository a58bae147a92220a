#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteAtlas.h"

namespace lv::engine {
class Engine;
class SceneObject;
}  // namespace lv::engine

namespace lv::game {

class Flipper;
class IntroControllerWorld;
class JudgeAnimation;
class SlideInOut;
class SyntaxErrorFlash;
class SyntaxErrorPopupNoGroup;

// Builds the widgets of the game scene for the reference screen (portrait 1080 x 1920; the world
// view spans x -3.375..3.375 and z -6..6), with their pieces and art from the "ui" atlas, and
// sets their references as an editor would. The scene builder calls these while it builds the
// scene and wires what they give back into the plot presentation.
//
// Geometry: the blocks start and end outside the view (left and right of it), the bottom panels
// and the rising bar start below it and rise into its lower part, the effect marks sit at the
// centre. World pieces are nearer the camera (larger y) than the plot's panels, so the openings
// play over them. The error widgets are children of the UI canvas and are left inactive, so
// that activating them plays them. An atlas may be null: the pieces are then made without
// sprites (for tests).
class WidgetPlacement {
 public:
  // Art sizes in world units (160 reference pixels each), matching the "ui" atlas.
  static constexpr engine::Vector2 kBlockSize{3.5f, 2.0f};
  static constexpr engine::Vector2 kPanelSize{1.8f, 1.0f};
  static constexpr engine::Vector2 kRisingSize{6.2f, 1.4f};
  static constexpr engine::Vector2 kFxSize{4.0f, 4.0f};
  static constexpr engine::Vector2 kBannerSize{4.4f, 0.9f};

  // The view of the reference screen in world x and z.
  static constexpr float kViewHalfWidth = 3.375f;
  static constexpr float kViewHalfHeight = 6.0f;

  // Heights of the pieces (world y; nearer the camera is drawn later).
  static constexpr float kBlockY = 9.0f;
  static constexpr float kFxY = 9.5f;
  static constexpr float kPanelY = 8.5f;
  static constexpr float kRisingY = 8.4f;
  static constexpr float kBannerY = 10.0f;

  // The blocks hang in a frame turned by -kBlockFrameTurn degrees about x, which makes their
  // local z the view axis; each block's sprite is turned back by kBlockFrameTurn.
  static constexpr float kBlockFrameTurn = 90.0f;
  // Block places: the left block flies in to the left half above the middle, the right one to
  // the right half below it; both come from beyond the view's sides and leave past them.
  static constexpr engine::Vector3 kLeftEnter{-6.5f, kBlockY, 2.2f};
  static constexpr engine::Vector3 kLeftTarget{-1.6f, kBlockY, 0.9f};
  static constexpr engine::Vector3 kLeftExit{-6.8f, kBlockY, 3.6f};
  static constexpr engine::Vector3 kRightEnter{6.5f, kBlockY, -2.2f};
  static constexpr engine::Vector3 kRightTarget{1.6f, kBlockY, -0.9f};
  static constexpr engine::Vector3 kRightExit{6.8f, kBlockY, -3.6f};
  // The panels' start height (below the view; up by the openings' panelZOffset) and their x.
  static constexpr float kPanelStartZ = -7.0f;
  static constexpr float kPanelX[3] = {-2.2f, 0.0f, 2.2f};
  static constexpr float kRisingStartZ = -6.8f;
  static constexpr engine::Vector3 kFxPosition{0.0f, kFxY, 1.0f};
  // The keyword banner above the BUG banner, both resting off screen on the left.
  static constexpr float kKeyBannerZ = 3.4f;
  static constexpr float kBugBannerZ = 2.3f;
  static constexpr float kBannerFontSize = 0.36f;
  // Half a text line, in font sizes.
  static constexpr float kHalfLine = 0.6f;
  // The error widgets on the canvas (UI units).
  static constexpr engine::Vector2 kFlashSize{820.0f, 380.0f};
  static constexpr engine::Vector2 kErrorImageSize{700.0f, 260.0f};
  static constexpr engine::Vector2 kPopupSize{760.0f, 300.0f};
  static constexpr float kPopupFontSize = 88.0f;

  // The observation opening "IntroControllerWorld" with its blocks, three panels and effect.
  static IntroControllerWorld* PlaceIntro(engine::Engine& engine, const engine::SpriteAtlas* ui);
  // The judgement opening "JudgeAnimation" with its own blocks, panels, effect and rising bar.
  static JudgeAnimation* PlaceJudge(engine::Engine& engine, const engine::SpriteAtlas* ui);
  // A sliding banner ("newKEY" or "newBUG") with its text label, resting at offLeftX.
  static SlideInOut* PlaceBanner(engine::Engine& engine, const engine::SpriteAtlas* ui,
                                 const std::string& name, const std::string& sprite, float z);
  // The portrait under its flipper at `position`, at the portrait's scene scale, showing `first`.
  static Flipper* PlaceFlipper(engine::Engine& engine, engine::Vector3 position,
                               const engine::SpriteAtlas* portraits, const std::string& first);
  // The error flash and popup, inactive children of `canvas`.
  static SyntaxErrorFlash* PlaceFlash(engine::Engine& engine, const engine::SpriteAtlas* ui,
                                      engine::SceneObject* canvas);
  static SyntaxErrorPopupNoGroup* PlacePopup(engine::Engine& engine, const engine::SpriteAtlas* ui,
                                             engine::SceneObject* canvas);
};

}  // namespace lv::game
