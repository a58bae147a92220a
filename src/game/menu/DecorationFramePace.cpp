#include "game/menu/DecorationFramePace.h"

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace lv::game {

void DecorationFramePace::OnActivate() {
  limited_ = false;
  shown_ = 0.0;
  Apply(openingSeconds <= 0.0);
}

void DecorationFramePace::OnFrame() {
  // Counted after the test: the screen's first frame belongs to its opening however long the
  // loading before it made that frame's time step.
  const bool opening = shown_ < openingSeconds;
  shown_ += GetEngine().DeltaTime();
  const engine::Input& input = GetInput();
  Apply(!opening && input.TouchCount() == 0 && !input.MouseButtonHeld());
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
