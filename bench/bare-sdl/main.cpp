// The floor the game's start, memory and idle figures are measured against: a program that does
// nothing but open a window with SDL's default renderer, present two frames and quit.
//
//   bare-sdl [--window WxH] [--software] [--idle SECONDS]
//
// --software asks for SDL's software renderer instead of the default (accelerated) one, the way
// the game falls back to it. --idle keeps the window open for that long after the two frames,
// waiting on events as a screen where nothing moves should, so its CPU time can be measured.
// Exit status: 0 after a normal run, 1 on a command-line error, 2 when no window or renderer can
// be had.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
  int width = 1080;
  int height = 1920;
  bool software = false;
  double idleSeconds = 0.0;
};

bool ParseSize(const char* text, int& width, int& height) {
  char extra = 0;
  return std::sscanf(text, "%dx%d%c", &width, &height, &extra) == 2 && width > 0 && height > 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--window" && hasValue) {
      if (!ParseSize(argv[++i], options.width, options.height)) {
        return false;
      }
    } else if (arg == "--software") {
      options.software = true;
    } else if (arg == "--idle" && hasValue) {
      char* end = nullptr;
      options.idleSeconds = std::strtod(argv[++i], &end);
      if (*end != '\0' || options.idleSeconds < 0.0) {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

// Waits for events until `seconds` have passed or the window is closed; nothing is drawn.
void Idle(double seconds) {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) == 1 && event.type == SDL_QUIT) {
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: bare-sdl [--window WxH] [--software] [--idle SECONDS]\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare-sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, 0);
  SDL_Renderer* renderer =
      window != nullptr
          ? SDL_CreateRenderer(window, -1, options.software ? SDL_RENDERER_SOFTWARE : 0)
          : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 2;
  }
  for (int frame = 0; frame < 2; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 20, 28, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  Idle(options.idleSeconds);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
