#include "platform/sdl/ImageRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace lv::platform {

ImageRasterizer::Format ImageRasterizer::FormatOf(const std::string& fileName) {
  if (fileName.size() < 4) {
    return Format::Png;
  }
  std::string extension = fileName.substr(fileName.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg" ? Format::Svg : Format::Png;
}

SDL_Surface* ImageRasterizer::Rasterize(std::span<const std::uint8_t> bytes, Format format,
                                        std::int32_t heightPixels, std::string* error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    if (error != nullptr) {
      *error = "empty or oversized image file";
    }
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = nullptr;
  if (format == Format::Svg) {
    // Width 0: SDL_image scales by the height alone, so the aspect ratio is kept.
    loaded = IMG_LoadSizedSVG_RW(source, 0, std::max(heightPixels, 0));
    SDL_RWclose(source);
  } else {
    loaded = IMG_Load_RW(source, 1);
  }
  if (loaded == nullptr) {
    if (error != nullptr) {
      *error = IMG_GetError();
    }
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr && error != nullptr) {
    *error = SDL_GetError();
  }
  return converted;
}

}  // namespace lv::platform
