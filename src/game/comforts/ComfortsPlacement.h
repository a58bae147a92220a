#pragma once

#include "engine/math/Vector2.h"

namespace lv::engine {
class Engine;
class SceneObject;
class SpriteAtlas;
}  // namespace lv::engine

namespace lv::game {

class HistoryPanel;
class PlotManager;
class SettingsControls;

// Builds the player's comforts into the game scene, as an editor would set them up: the skip
// and history controls in the top bar, the history panel over everything else on the canvas,
// the settings rows at the top of the settings panel; and wires them to the plot presentation
// (its read lines and history panel).
class ComfortsPlacement {
 public:
  // The two controls of the top bar, beside the settings control (canvas units).
  static constexpr engine::Vector2 kSkipAt{50.0f, 880.0f};
  static constexpr engine::Vector2 kHistoryAt{240.0f, 880.0f};
  static constexpr engine::Vector2 kTopControlSize{180.0f, 150.0f};
  // The settings rows: the first row's height in the settings panel, and the step between rows.
  static constexpr float kFirstRowY = 620.0f;
  static constexpr float kRowStep = 170.0f;
  // Where the settings panel's own controls begin below the rows.
  static constexpr float kPanelControlsY = kFirstRowY - 4.0f * kRowStep - 40.0f;

  static constexpr const char* kHistoryControl = "回顾";
  static constexpr const char* kClose = "关闭";

  // The skip and history controls of the top bar; call before the canvas's panels, so that the
  // panels lie over them.
  static void PlaceTopControls(engine::Engine& engine, engine::SpriteAtlas* ui,
                               engine::SceneObject* canvas, PlotManager* plotManager);
  // The history panel, wired to its control; call after the canvas's other pieces, so that the
  // panel lies over them.
  static HistoryPanel* PlaceHistory(engine::Engine& engine, engine::SpriteAtlas* ui,
                                    engine::SceneObject* canvas, PlotManager* plotManager);
  static SettingsControls* PlaceSettingsRows(engine::Engine& engine, engine::SpriteAtlas* ui,
                                             engine::SceneObject* settingPanel);
};

}  // namespace lv::game
