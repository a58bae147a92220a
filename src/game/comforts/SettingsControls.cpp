#include "game/comforts/SettingsControls.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLabel.h"
#include "game/AudioManager.h"
#include "game/comforts/PlayerComforts.h"

namespace lv::game {

namespace {

using Values = data::GameSettings::Values;

// Volumes move in tenths and stay on them, whatever the file held.
float StepVolume(float volume, int direction) {
  const float tenths =
      std::round(volume / SettingsControls::kVolumeStep) + static_cast<float>(direction);
  return std::clamp(tenths * SettingsControls::kVolumeStep, 0.0f, 1.0f);
}

}  // namespace

Values SettingsControls::Stepped(Row row, int direction, Values settings) {
  switch (row) {
    case Row::Music:
      settings.MusicVolume = StepVolume(settings.MusicVolume, direction);
      break;
    case Row::Effects:
      settings.EffectsVolume = StepVolume(settings.EffectsVolume, direction);
      break;
    case Row::Text: {
      const int size = std::clamp(static_cast<int>(settings.Text) + direction, 0, 2);
      settings.Text = static_cast<data::GameSettings::TextSize>(size);
      break;
    }
    case Row::Skip:
      settings.SkipSpeed =
          std::clamp(settings.SkipSpeed + direction, data::GameSettings::kMinSkipSpeed,
                     data::GameSettings::kMaxSkipSpeed);
      break;
  }
  return settings;
}

std::string SettingsControls::ValueText(Row row, const Values& settings) {
  const auto percent = [](float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
  };
  switch (row) {
    case Row::Music:
      return percent(settings.MusicVolume);
    case Row::Effects:
      return percent(settings.EffectsVolume);
    case Row::Text:
      return kTextSizes[std::clamp(static_cast<int>(settings.Text), 0, 2)];
    case Row::Skip:
      return std::to_string(settings.SkipSpeed) + " 行/秒";
  }
  return {};
}

void SettingsControls::Step(Row row, int direction) {
  PlayerComforts* comforts = PlayerComforts::Instance();
  if (comforts == nullptr) {
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
  comforts->ChangeSettings(Stepped(row, direction, comforts->Settings()));
}

void SettingsControls::Refresh() {
  const PlayerComforts* comforts = PlayerComforts::Instance();
  const Values settings = comforts != nullptr ? comforts->Settings() : Values{};
  for (std::size_t i = 0; i < kRowCount; ++i) {
    if (engine::TextLabel* label = values[i]) {
      const std::string text = ValueText(static_cast<Row>(i), settings);
      if (label->Text() != text) {
        label->SetText(text);
      }
    }
  }
}

}  // namespace lv::game
