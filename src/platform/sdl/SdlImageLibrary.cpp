#include "platform/sdl/SdlImageLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <type_traits>

namespace lv::platform {
namespace {

// The library's file as the loader finds it: its run-time name, as the package installs it.
#if defined(__ANDROID__)
constexpr const char* kLibrary = "libSDL2_image.so";
#elif defined(_WIN32)
constexpr const char* kLibrary = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_image-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";
#endif

// One of the library's functions, typed as the header declares it; false when it is missing.
template <typename Function>
bool Find(void* object, const char* name, Function*& function, std::string* error) {
  function = reinterpret_cast<Function*>(SDL_LoadFunction(object, name));
  if (function == nullptr && error != nullptr) {
    *error = std::string(kLibrary) + " has no " + name;
  }
  return function != nullptr;
}

}  // namespace

const SdlImageLibrary* SdlImageLibrary::Get(std::string* error) {
  struct Opened {
    SdlImageLibrary library;
    std::string error;
    bool ok = false;
  };
  static const Opened opened = [] {
    Opened result;
    result.ok = result.library.Open(&result.error);
    result.error = "SDL_image could not be opened: " + result.error;
    return result;
  }();
  if (!opened.ok && error != nullptr) {
    *error = opened.error;
  }
  return opened.ok ? &opened.library : nullptr;
}

bool SdlImageLibrary::Open(std::string* error) {
  // The functions are called through pointers of the header's own types.
  static_assert(std::is_same_v<decltype(loadSizedSvg_), decltype(&IMG_LoadSizedSVG_RW)>);
  static_assert(std::is_same_v<decltype(load_), decltype(&IMG_Load_RW)>);
  static_assert(std::is_same_v<decltype(savePng_), decltype(&IMG_SavePNG)>);
  // Never unloaded: the surfaces it decodes may outlive any one user.
  void* object = SDL_LoadObject(kLibrary);
  if (object == nullptr) {
    *error = SDL_GetError();
    return false;
  }
  decltype(&IMG_Init) init = nullptr;
  if (!Find(object, "IMG_Init", init, error) ||
      !Find(object, "IMG_LoadSizedSVG_RW", loadSizedSvg_, error) ||
      !Find(object, "IMG_Load_RW", load_, error) || !Find(object, "IMG_SavePNG", savePng_, error)) {
    return false;
  }
  const int flags = IMG_INIT_PNG;
  if ((init(flags) & flags) != flags) {
    *error = std::string("SDL_image without PNG: ") + SDL_GetError();
    return false;
  }
  return true;
}

SDL_Surface* SdlImageLibrary::LoadSizedSvg(SDL_RWops* source, int width, int height) const {
  return loadSizedSvg_(source, width, height);
}

SDL_Surface* SdlImageLibrary::Load(SDL_RWops* source, bool closeSource) const {
  return load_(source, closeSource ? 1 : 0);
}

bool SdlImageLibrary::SavePng(SDL_Surface* surface, const char* path) const {
  return savePng_(surface, path) == 0;
}

}  // namespace lv::platform
