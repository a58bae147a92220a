#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace lv::game {

// Swaps the character portrait with a card flip: the first half turns the old picture away, the
// new sprite is put in at the edge, the second half turns it back. A flip always runs to its end;
// a request that comes while one runs is dropped, so the portrait keeps the sprite of the flip
// that is running.
//
// The scale flip squeezes the portrait's x scale to 0 and opens it to 0.36, the portrait's size in
// the scene (whatever the scale was before). The rotation flip turns the Flipper's own object
// (the portrait's parent) about the vertical axis and clears the rotation at the end.
class Flipper : public engine::Component {
 public:
  // 角色立绘
  engine::Ref<engine::SpriteDisplay> character;
  // 动画参数
  float flipDuration = 0.6f;
  engine::Ease flipEase = engine::Ease::InOutSine;
  bool useScaleFlip = true;
  bool isFlipping = false;

  // The x scale the portrait opens to after a scale flip.
  static constexpr float kShownScaleX = 0.36f;

  void ChangeCharacter(engine::SpritePtr newSprite);

 private:
  void ScaleFlip(engine::SpritePtr newSprite, float half);
  void RotationFlip(engine::SpritePtr newSprite, float half);
  void ShowSprite(const engine::SpritePtr& newSprite);
};

}  // namespace lv::game
