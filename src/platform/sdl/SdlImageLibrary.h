#pragma once

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace lv::platform {

// SDL_image, opened the first time a picture is decoded or written rather than with the
// program. A start whose art all comes from the art cache then loads neither it nor the codecs
// it brings (PNG, JPEG, TIFF, WebP and what they need): on the desktop, about 0.8 ms of every
// start spent mapping and linking libraries the game does not use.
class SdlImageLibrary {
 public:
  // The library, opened (and told to decode PNG) by the first call from any thread, then kept
  // for the program's life; nullptr when it cannot be, with "SDL_image could not be opened: "
  // and the reason in *error.
  static const SdlImageLibrary* Get(std::string* error = nullptr);

  // As IMG_LoadSizedSVG_RW, IMG_Load_RW and IMG_SavePNG; errors are SDL's (SDL_GetError).
  SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height) const;
  SDL_Surface* Load(SDL_RWops* source, bool closeSource) const;
  bool SavePng(SDL_Surface* surface, const char* path) const;

 private:
  SdlImageLibrary() = default;
  // Opens the library and finds its functions; false with the reason in *error.
  bool Open(std::string* error);

  SDL_Surface* (*loadSizedSvg_)(SDL_RWops*, int, int) = nullptr;
  SDL_Surface* (*load_)(SDL_RWops*, int) = nullptr;
  int (*savePng_)(SDL_Surface*, const char*) = nullptr;
};

}  // namespace lv::platform
