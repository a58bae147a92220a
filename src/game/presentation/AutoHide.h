#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace lv::game {

// Hides its object a while after it was shown: the verdict notes (syntxError, huifu) tell the
// player what became of a character and then get out of the way of the next one.
class AutoHide : public engine::Component {
 public:
  float seconds = 1.8f;

 protected:
  void OnActivate() override;

 private:
  engine::Routine HideRoutine();
};

}  // namespace lv::game
