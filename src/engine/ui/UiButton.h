#pragma once

#include "core/clock/Callback.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// A UI button on an object with a UiRect: a press and release of the pointer inside the
// rectangle, with the button the topmost active button under the pointer at both moments,
// invokes OnClick.
class UiButton : public Component {
 public:
  core::Callback<> OnClick;
  bool Interactable = true;

  // Invokes OnClick as a click would (scene wiring and tests).
  void Click();
};

}  // namespace lv::engine
