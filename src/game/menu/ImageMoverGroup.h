#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace lv::engine {
class UiImage;
}

namespace lv::game {

// One image of an ImageMoverGroup and where it goes.
struct ImageMoveData {
  // 图片与动画参数
  engine::UiImage* targetImage = nullptr;
  engine::Vector2 targetAnchoredPos;
  float moveDuration = 1.0f;
  engine::Ease easeType = engine::Ease::InOutSine;
};

// Moves up to four UI images to set anchored positions on request: the menu's images that slide
// away when the game starts. All images move at the same time; a second request starts new
// moves from wherever the images are.
class ImageMoverGroup : public engine::Component {
 public:
  // 要移动的图片们（最多4个）
  std::vector<ImageMoveData> images = std::vector<ImageMoveData>(4);

  // Starts every image's move to its target; returns at once.
  void MoveAll();
  // Starts every image's move back to the anchored position (0, 0).
  void ResetAll();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Move(const ImageMoveData& entry, engine::Vector2 target);

  // The images' objects as they were when the group was created: the objects may go first when
  // the scene is replaced.
  std::vector<engine::Ref<engine::SceneObject>> imageObjects_;
};

}  // namespace lv::game
