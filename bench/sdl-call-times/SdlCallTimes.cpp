// A library preloaded into a program (LD_PRELOAD) that writes, to standard error, the time since
// the program started at which each of a few calls begins and ends: SDL's window, renderer,
// presenting, textures, drawing, delays and teardown, and the decoding and glyph rendering of
// the libraries the game draws with. tools/start-timeline reads these lines to show where a
// start goes, for the game and for bench/bare-sdl alike, without building anything into either.
//
//   [sdl-call-times] 123.4 SDL_RenderPresent <      (the call begins)
//   [sdl-call-times] 150.2 SDL_RenderPresent >      (it has returned)
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <type_traits>

namespace {

const auto kStart = std::chrono::steady_clock::now();

void Mark(const char* call, char edge) {
  const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - kStart;
  std::fprintf(stderr, "[sdl-call-times] %.1f %s %c\n", since.count(), call, edge);
}

// The next definition of `name` after this library's, that is the real one.
template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Calls the real function between two marks.
template <typename Function, typename... Args>
auto Timed(const char* name, Function* real, Args... args) {
  Mark(name, '<');
  if constexpr (std::is_void_v<decltype(real(args...))>) {
    real(args...);
    Mark(name, '>');
  } else {
    auto result = real(args...);
    Mark(name, '>');
    return result;
  }
}

struct Marks {
  ~Marks() { Mark("exit", '>'); }  // the process's static destructors run
} marks;

}  // namespace

#define LV_TIMED(ret, name, params, args)        \
  extern "C" ret name params {                   \
    static auto* real = Next<ret params>(#name); \
    return Timed(#name, real, LV_UNPACK args);   \
  }
#define LV_UNPACK(...) __VA_ARGS__

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_RWops;
struct SDL_Rect;
struct SDL_Vertex;
struct ZSTD_DCtx_s;
struct _TTF_Font;
struct SDL_Color {
  unsigned char r, g, b, a;
};

LV_TIMED(int, SDL_InitSubSystem, (unsigned flags), (flags))
LV_TIMED(_TTF_Font*, TTF_OpenFontRW, (SDL_RWops * s, int close, int size), (s, close, size))
LV_TIMED(SDL_Window*, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, unsigned f),
         (t, x, y, w, h, f))
LV_TIMED(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * w, int i, unsigned f), (w, i, f))
LV_TIMED(void, SDL_RenderPresent, (SDL_Renderer * r), (r))
LV_TIMED(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * r, unsigned f, int a, int w, int h),
         (r, f, a, w, h))
LV_TIMED(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * r, SDL_Surface* s), (r, s))
LV_TIMED(void, SDL_DestroyRenderer, (SDL_Renderer * r), (r))
LV_TIMED(void, SDL_DestroyWindow, (SDL_Window * w), (w))
LV_TIMED(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* r, const void* p, int pitch),
         (t, r, p, pitch))
LV_TIMED(int, SDL_RenderGeometry,
         (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* i, int ni),
         (r, t, v, n, i, ni))
LV_TIMED(void, SDL_Delay, (unsigned ms), (ms))
// SDL_ttf takes its colour by value, hence SDL_Color's layout above.
LV_TIMED(unsigned long, ZSTD_decompressDCtx,
         (ZSTD_DCtx_s * z, void* out, unsigned long outSize, const void* in, unsigned long inSize),
         (z, out, outSize, in, inSize))
LV_TIMED(SDL_Surface*, TTF_RenderGlyph32_Blended, (_TTF_Font * f, unsigned c, SDL_Color fg),
         (f, c, fg))
