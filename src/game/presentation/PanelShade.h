#pragma once

#include "engine/scene/Component.h"

namespace lv::engine {
class Engine;
class SceneObject;
}  // namespace lv::engine

namespace lv::game {

// Sits on a full-screen panel (the settings, the history) and shows a dark shade over the whole
// screen behind it while the panel is open: the top bar's controls, which stand above the panel's
// top edge on every screen shape, are dimmed and no longer take taps.
class PanelShade : public engine::Component {
 public:
  engine::SceneObject* shade = nullptr;

  // Makes a hidden shade stretched over the whole canvas. Make it just before its panel: the
  // canvas draws in the order objects were made, so the shade lies over everything made earlier
  // and under the panel.
  static engine::SceneObject* MakeShade(engine::Engine& engine, engine::SceneObject* canvas);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace lv::game
