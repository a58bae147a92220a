#include "game/menu/DecorationFramePace.h"

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace lv::game {

void DecorationFramePace::OnActivate() {
  limited_ = false;
  Apply(true);
}

void DecorationFramePace::OnFrame() {
  const engine::Input& input = GetInput();
  Apply(input.TouchCount() == 0 && !input.MouseButtonHeld());
}

void DecorationFramePace::OnDeactivate() {
  Apply(false);
}

void DecorationFramePace::Apply(bool limited) {
  if (limited == limited_) {
    return;
  }
  limited_ = limited;
  GetEngine().GetBackend().LimitFrameRate(limited ? kFramesPerSecond : 0.0);
}

}  // namespace lv::game
