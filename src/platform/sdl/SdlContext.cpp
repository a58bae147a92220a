#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace lv::platform {
namespace {

// The game takes no typed text, so its input method needs no table of compose sequences. Xlib
// reads the locale's (some 6 000 lines, a character at a time) as SDL's video starts: about
// 4 ms of every start under X11. A table the player names (XCOMPOSEFILE) is kept; the variable
// is Xlib's and libxkbcommon's own, and no other part of the program reads it.
void SkipComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

}  // namespace

SdlContext::SdlContext(Video video) : video_(video == Video::Window) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The game is laid out for portrait screens, drawn at the screen's real pixel density.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (video_) {
    SkipComposeTable();
  }
  const Uint32 systems = video_ ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR) : 0;
  if (SDL_InitSubSystem(systems) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    error_ = TTF_GetError();
    return;
  }
  ok_ = true;
}

SdlContext::~SdlContext() {
  if (ok_) {
    TTF_Quit();
  }
  if (video_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
  }
  SDL_Quit();
}

}  // namespace lv::platform
