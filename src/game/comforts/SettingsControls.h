#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/preferences/GameSettings.h"
#include "engine/scene/Component.h"

namespace lv::engine {
class TextLabel;
}

namespace lv::game {

// The player's settings in the settings panel: music volume, effects volume, text size and skip
// speed, each a row with a step down, its value and a step up. A step changes the settings of
// PlayerComforts at once (applied and saved); the values shown follow the settings.
class SettingsControls : public engine::Component {
 public:
  enum class Row : std::int32_t { Music, Effects, Text, Skip };
  static constexpr std::size_t kRowCount = 4;

  static constexpr const char* kRowNames[kRowCount] = {"音乐音量", "音效音量", "文字大小",
                                                       "快进速度"};
  static constexpr const char* kTextSizes[3] = {"小", "中", "大"};
  static constexpr float kVolumeStep = 0.1f;

  // The value labels, one a row (set by the builder).
  std::array<engine::TextLabel*, kRowCount> values{};

  // One step up (+1) or down (-1) of a row; nothing past its ends or without PlayerComforts.
  void Step(Row row, int direction);
  // A row's value as shown ("80%", "大", "4 行/秒").
  static std::string ValueText(Row row, const data::GameSettings::Values& settings);
  // The settings after one step of a row.
  static data::GameSettings::Values Stepped(Row row, int direction,
                                            data::GameSettings::Values settings);

 protected:
  void OnActivate() override { Refresh(); }
  void OnLateFrame() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace lv::game
