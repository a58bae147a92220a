/*
 * Flips the backend's full-screen state in each frame where f11 counts as pressed.
 */
#include "loopverdict/WindowKeys.h"

#include "game/menu/GameKeys.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::app {

void WindowKeys::OnFrame() {
  if (game::GameKeys::Pressed(GetInput(), "f11")) {
    backend_.SetFullscreen(!backend_.Fullscreen());
  }
}

}  // namespace lv::app
