#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace lv::engine {
class TextLabel;
class SceneObject;
}  // namespace lv::engine

namespace lv::game {

// The writer's panel of the live reload, over everything else on its own canvas: what the last
// reload did and check's findings for the changed files, errors first and in red. A panel
// without errors goes after a few seconds; one with errors stays until the next reload.
class ReloadOverlay : public engine::Component {
 public:
  // Seconds a panel without errors stays on screen.
  float quietSeconds = 4.0f;
  // At most this many lines are shown; the rest are counted in a last line (the log has all).
  std::size_t maxLines = 12;

  // Creates the overlay's kept-alive object with its canvas, panel and label.
  static ReloadOverlay* Create(engine::Engine& engine);

  void Show(const std::string& headline, const std::vector<std::string>& lines, bool hasErrors);
  bool IsShown() const;
  // The text on the panel, colour tags included.
  const std::string& Text() const;

 protected:
  void OnFrame() override;

 private:
  engine::SceneObject* panel_ = nullptr;
  engine::TextLabel* label_ = nullptr;
  double hideAt_ = -1.0;
};

}  // namespace lv::game
