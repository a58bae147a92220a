#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ValueTween.h"

namespace lv::engine {
class UiImage;
}

namespace lv::game {

// Makes one UI image pulse: its alpha goes from where it was down to 0 and back, for ever, after
// an optional random start delay. Without an image it only writes a warning.
class AlphaLooperUI : public engine::Component {
 public:
  // 要控制的图片
  engine::UiImage* targetImage = nullptr;
  // 动画参数
  float fadeDuration = 1.5f;
  bool randomStart = true;
  engine::Ease easeType = engine::Ease::InOutSine;
  // The running loop, and the alpha it started from.
  std::shared_ptr<engine::ValueTween<float>> fadeTween;
  float startAlpha = 1.0f;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StartLoop();
};

}  // namespace lv::game
