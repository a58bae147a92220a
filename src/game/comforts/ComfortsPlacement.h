#pragma once

#include "engine/math/Vector2.h"

namespace lv::engine {
class Engine;
class SceneObject;
class SpriteAtlas;
class UiButton;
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
  // The three controls of the top bar, at the top right (canvas units). They stay right of
  // x = 210, since the head of a verdict ("判决书", 2.5 world units wide at the top centre)
  // stands in the same strip of the screen during a judgement.
  static constexpr engine::Vector2 kTopControlSize{104.0f, 140.0f};
  static constexpr engine::Vector2 kSettingsAt{480.0f, 885.0f};
  static constexpr engine::Vector2 kHistoryAt{371.0f, 885.0f};
  static constexpr engine::Vector2 kSkipAt{262.0f, 885.0f};
  static constexpr float kTopLabelSize = 36.0f;
  // The settings rows: the first row's height in the settings panel, and the step between rows.
  static constexpr float kFirstRowY = 620.0f;
  static constexpr float kRowStep = 170.0f;
  // Where the settings panel's own controls begin below the rows.
  static constexpr float kPanelControlsY = kFirstRowY - 4.0f * kRowStep - 40.0f;

  static constexpr const char* kHistoryControl = "回顾";
  static constexpr const char* kClose = "关闭";

  // The skip, history and settings controls of the top bar; call before the canvas's panels, so
  // that the panels lie over them. Gives the settings control, which the scene wires to its
  // panel.
  static engine::UiButton* PlaceTopControls(engine::Engine& engine, engine::SpriteAtlas* ui,
                                            engine::SceneObject* canvas, PlotManager* plotManager);
  // The history panel, wired to its control; call after the canvas's other pieces, so that the
  // panel lies over them.
  static HistoryPanel* PlaceHistory(engine::Engine& engine, engine::SpriteAtlas* ui,
                                    engine::SceneObject* canvas, PlotManager* plotManager);
  static SettingsControls* PlaceSettingsRows(engine::Engine& engine, engine::SpriteAtlas* ui,
                                             engine::SceneObject* settingPanel);
};

}  // namespace lv::game
