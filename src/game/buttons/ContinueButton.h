#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace lv::engine {
class SceneObject;
class SpriteDisplay;
}  // namespace lv::engine

namespace lv::game {

// The continue control: a tap on its collider plays "ClickContinue" (always), and, while the
// button's picture is shown and neither the settings panel nor the loop result is open, shows
// the pressed picture for revertDelay seconds and advances the dialogue line on screen.
class ContinueButton : public engine::Component {
 public:
  engine::SceneObject* settingPanel = nullptr;
  engine::SceneObject* loopResult = nullptr;
  engine::SceneObject* historyPanel = nullptr;  // open, it blocks the control too
  engine::SpriteDisplay* spriteRenderer = nullptr;
  engine::SpritePtr continuePressedSprite;
  engine::SpritePtr normalSprite;
  float revertDelay = 0.5f;

  // What a tap does (also the keyboard's way on).
  void Press();

 protected:
  void OnTap() override { Press(); }
  // The revert routine stops when the control is hidden (often within the half second, when the
  // next line brings options): the control shows its normal picture when it goes.
  void OnDeactivate() override;

 private:
  engine::Routine RevertRoutine();
};

}  // namespace lv::game
