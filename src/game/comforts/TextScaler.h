#pragma once

#include <unordered_map>

#include "core/clock/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace lv::engine {
class TextLabel;
}

namespace lv::game {

// Sets every text label of every scene to the player's text size: each label's font size as
// built (its base) times the settings' TextScale. One instance lives in the boot scene; labels
// of a scene just built, a gallery or the history's lines are taken in at the end of the frame
// they appear in, or at once through Adopt; a change of the setting resizes them all. Without a
// PlayerComforts the scale is 1.
class TextScaler : public engine::Component, public engine::SingleInstance<TextScaler> {
 public:
  // Takes the label in now (its present font size as its base) and sizes it: for a builder
  // that measures the label right after making it.
  void Adopt(engine::TextLabel* label);
  // The factor now applied.
  float Scale() const { return scale_; }

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  struct Base {
    engine::Ref<engine::TextLabel> label;
    float fontSize;
  };
  static float CurrentScale();
  void TakeInNewLabels();
  void Rescale();

  std::unordered_map<engine::TextLabel*, Base> bases_;
  float scale_ = 1.0f;
  core::Callback<>::SubscriptionId subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace lv::game
