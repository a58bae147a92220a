#pragma once

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace lv::game {

// Shows the BUG or the keyword banner with a text and hides it two seconds later. Each call
// starts its own hiding routine and earlier ones are not stopped, so a second text shown 1.5
// seconds after the first is hidden half a second later, with the first call's routine. The
// routines belong to this component: it must be active to show a banner.
class NewBug : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> newBug;
  engine::Ref<engine::TextLabel> bugText;
  engine::Ref<engine::SceneObject> newKey;
  engine::Ref<engine::TextLabel> keyText;

  // How long a banner stays shown.
  static constexpr double kShownSeconds = 2.0;

  void ShowNewBug(const std::string& bug);
  void ShowNewKey(const std::string& key);

 private:
  void Show(const engine::Ref<engine::SceneObject>& banner,
            const engine::Ref<engine::TextLabel>& label, const std::string& text,
            const char* bannerName);
  static engine::Routine HideLater(engine::Ref<engine::SceneObject> banner);
};

}  // namespace lv::game
