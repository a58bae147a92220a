#include "game/comforts/TextScaler.h"

#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "game/comforts/PlayerComforts.h"

namespace lv::game {

float TextScaler::CurrentScale() {
  const PlayerComforts* comforts = PlayerComforts::Instance();
  return comforts != nullptr ? comforts->TextScale() : 1.0f;
}

void TextScaler::OnCreate() {
  if (!ClaimInstance(this)) {
    return;
  }
  scale_ = CurrentScale();
  if (PlayerComforts* comforts = PlayerComforts::Instance()) {
    subscription_ = comforts->SettingsChanged.Subscribe([this] { Rescale(); });
    subscribed_ = true;
  }
  TakeInNewLabels();
}

void TextScaler::OnDestroy() {
  if (PlayerComforts* comforts = PlayerComforts::Instance(); comforts != nullptr && subscribed_) {
    comforts->SettingsChanged.Unsubscribe(subscription_);
  }
  subscribed_ = false;
}

void TextScaler::Adopt(engine::TextLabel* label) {
  if (label == nullptr) {
    return;
  }
  auto found = bases_.find(label);
  if (found != bases_.end() && found->second.label.Get() == label) {
    return;
  }
  bases_[label] = Base{engine::Ref<engine::TextLabel>(label), label->FontSize};
  label->FontSize *= scale_;
}

void TextScaler::TakeInNewLabels() {
  // Labels of destroyed objects go first, so a new label at a reused address is taken in.
  std::erase_if(bases_, [](const auto& entry) { return entry.second.label.Get() == nullptr; });
  for (engine::TextLabel* label : GetEngine().FindComponents<engine::TextLabel>(true)) {
    Adopt(label);
  }
}

void TextScaler::OnLateFrame() {
  if (Instance() == this) {
    TakeInNewLabels();
  }
}

void TextScaler::Rescale() {
  scale_ = CurrentScale();
  for (auto& [label, base] : bases_) {
    if (engine::TextLabel* live = base.label.Get()) {
      live->FontSize = base.fontSize * scale_;
    }
  }
}

}  // namespace lv::game
