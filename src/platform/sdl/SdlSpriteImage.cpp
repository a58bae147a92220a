#include "platform/sdl/SdlSpriteImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "platform/sdl/SpriteTextureCache.h"

namespace lv::platform {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Textures keep their pixels as ARGB8888 words, the order of a desktop window's own surface:
// SDL's software renderer blends such a texture with its fast blitters, copies an opaque one as
// memory and stretches one without first converting it, where RGBA32 takes its generic path
// pixel by pixel. OpenGL takes either format as it is.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Marks the kept pixels as being in the texture's order, beside the rasteriser's version
// (which fills the lower three bytes): entries kept in another order are made again.
constexpr std::uint32_t kArgbPixelsMark = 1u << 24;

std::size_t BytesOf(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(std::max(width, 0)) *
         static_cast<std::size_t>(std::max(height, 0)) * kBytesPerPixel;
}

}  // namespace

SdlSpriteImage::SdlSpriteImage(std::weak_ptr<SpriteTextureCache> cache,
                               std::vector<std::uint8_t> bytes, ImageRasterizer::Format format,
                               std::int32_t naturalWidth, std::int32_t naturalHeight)
    : cache_(std::move(cache)),
      bytes_(std::move(bytes)),
      format_(format),
      naturalWidth_(naturalWidth),
      naturalHeight_(naturalHeight) {}

SdlSpriteImage::~SdlSpriteImage() {
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  if (!cache) {
    return;
  }
  std::size_t bytes = 0;
  for (auto& [height, texture] : textures_) {
    SDL_DestroyTexture(texture.texture);
    bytes += texture.bytes;
  }
  if (!textures_.empty()) {
    cache->Released(this, bytes, false);
  }
}

std::uint32_t SdlSpriteImage::PixelsVersion() {
  return ImageRasterizer::Version() | kArgbPixelsMark;
}

std::uint64_t SdlSpriteImage::Frame() const {
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  return cache ? cache->Frame() : 0;
}

void SdlSpriteImage::Seed(SDL_Surface* natural) {
  if (natural == nullptr) {
    return;
  }
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  if (cache && cache->Renderer() != nullptr && textures_.empty()) {
    const ImageRasterizer::Summary summary = ImageRasterizer::Summarise(*natural);
    opaque_ = summary.Opaque;
    if (summary.Colour && format_ == ImageRasterizer::Format::Svg) {
      KeepColour(natural->h, *summary.Colour);
    } else if (SDL_Texture* texture =
                   ImageRasterizer::RewriteAsArgb8888(*natural) ? Upload(*natural) : nullptr) {
      Keep(natural->h, texture, BytesOf(natural->w, natural->h));
    }
  }
  SDL_FreeSurface(natural);
}

void SdlSpriteImage::MarkDrawn() {
  drawn_ = Frame();
}

std::int32_t SdlSpriteImage::HeightFor(float heightPixels) const {
  if (format_ != ImageRasterizer::Format::Svg) {
    return naturalHeight_;
  }
  const float wanted = std::clamp(heightPixels, 1.0f, static_cast<float>(kMaxHeight));
  return static_cast<std::int32_t>(std::ceil(wanted / kHeightStep)) * kHeightStep;
}

SdlSpriteImage::Art SdlSpriteImage::ArtFor(float heightPixels) {
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  if (failed_ || !cache || cache->Renderer() == nullptr) {
    return {};
  }
  drawn_ = cache->Frame();
  const std::int32_t height = HeightFor(heightPixels);
  if (const auto colour = ColourAt(height)) {
    return {nullptr, colour};
  }
  auto found = textures_.find(height);
  if (found != textures_.end()) {
    Use(height, found->second);
    return {found->second.texture, std::nullopt};
  }
  return Make(height);
}

std::optional<ImageRasterizer::Rgba> SdlSpriteImage::ColourAt(std::int32_t height) {
  const auto found = std::find_if(colours_.begin(), colours_.end(),
                                  [height](const auto& kept) { return kept.first == height; });
  if (found == colours_.end()) {
    return std::nullopt;
  }
  std::rotate(found, found + 1, colours_.end());
  return colours_.back().second;
}

void SdlSpriteImage::KeepColour(std::int32_t height, ImageRasterizer::Rgba colour) {
  std::erase_if(colours_, [height](const auto& kept) { return kept.first == height; });
  colours_.emplace_back(height, colour);
  if (colours_.size() > kKeptSizes) {
    colours_.erase(colours_.begin());
  }
}

void SdlSpriteImage::Use(std::int32_t height, Texture& texture) {
  texture.drawn = drawn_;
  std::erase(recent_, height);
  recent_.push_back(height);
}

void SdlSpriteImage::Keep(std::int32_t height, SDL_Texture* texture, std::size_t bytes) {
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  Texture& kept = textures_[height];
  kept = {texture, bytes, drawn_};
  Use(height, kept);
  cache->Added(this, bytes);
  while (recent_.size() > kKeptSizes) {
    const auto oldest = textures_.find(recent_.front());
    const std::size_t freed = oldest->second.bytes;
    SDL_DestroyTexture(oldest->second.texture);
    textures_.erase(oldest);
    recent_.erase(recent_.begin());
    cache->Released(this, freed, true);
  }
}

std::size_t SdlSpriteImage::ReleaseDrawnBefore(std::uint64_t frame) {
  std::size_t freed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.drawn >= frame) {
      ++it;
      continue;
    }
    freed += it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    std::erase(recent_, it->first);
    it = textures_.erase(it);
  }
  return freed;
}

SdlSpriteImage::Art SdlSpriteImage::Make(std::int32_t height) {
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  RasterCache* rasters = format_ == ImageRasterizer::Format::Svg ? cache->Rasters() : nullptr;
  if (rasters != nullptr) {
    if (Art art = FromRasters(*rasters, height)) {
      return art;
    }
  }
  // Room first, so the new pixels do not add to what is about to be let go.
  const std::int32_t width =
      naturalHeight_ > 0 ? static_cast<std::int32_t>(std::ceil(static_cast<double>(naturalWidth_) *
                                                               height / naturalHeight_))
                         : naturalWidth_;
  cache->MakeRoom(BytesOf(width, height), this);
  ++rasterizeCount_;
  std::string error;
  SDL_Surface* surface = ImageRasterizer::Rasterize(bytes_, format_, height, &error);
  if (surface == nullptr) {
    failed_ = true;
    core::Log::Error("sprite could not be rasterised: " + error);
    return {};
  }
  // The pass that tells opacity tells a single colour too: no second look at the pixels.
  const ImageRasterizer::Summary summary = ImageRasterizer::Summarise(*surface);
  opaque_ = summary.Opaque;
  const std::optional<ImageRasterizer::Rgba> colour =
      format_ == ImageRasterizer::Format::Svg ? summary.Colour : std::nullopt;
  // From here on the pixels are in the texture's order, as the cache keeps them.
  const bool rewritten = ImageRasterizer::RewriteAsArgb8888(*surface);
  if (rasters != nullptr && rewritten) {
    rasters->Store(bytes_, height, {surface->w, surface->h, opaque_, colour},
                   static_cast<const std::uint8_t*>(surface->pixels),
                   static_cast<std::size_t>(surface->pitch));
  }
  Art art;
  if (colour) {
    KeepColour(height, *colour);
    art.Colour = colour;
  } else if (rewritten && (art.Texture = Upload(*surface)) != nullptr) {
    Keep(height, art.Texture, BytesOf(surface->w, surface->h));
  }
  SDL_FreeSurface(surface);
  return art;
}

SdlSpriteImage::Art SdlSpriteImage::FromRasters(RasterCache& rasters, std::int32_t height) {
  // The texture is filled a band of rows at a time straight from the file: no surface the size
  // of the picture is made beside it. Art of one colour reads no pixels and makes no texture.
  const std::shared_ptr<SpriteTextureCache> cache = cache_.lock();
  SDL_Texture* texture = nullptr;
  RasterCache::Size size;
  const bool read = rasters.Read(
      bytes_, height,
      [&](const RasterCache::Size& kept) {
        size = kept;
        if (kept.Colour) {
          return true;  // nothing to make: the colour is all there is
        }
        cache->MakeRoom(BytesOf(kept.Width, kept.Height), this);
        texture = SDL_CreateTexture(cache->Renderer(), kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                    kept.Width, kept.Height);
        return texture != nullptr;
      },
      [&](std::int32_t top, std::int32_t rows, const std::uint8_t* pixels, std::size_t pitch) {
        const SDL_Rect band{0, top, size.Width, rows};
        return SDL_UpdateTexture(texture, &band, pixels, static_cast<int>(pitch)) == 0;
      });
  if (!read) {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    return {};
  }
  opaque_ = size.Opaque;
  if (size.Colour) {
    KeepColour(height, *size.Colour);
    return {nullptr, size.Colour};
  }
  Finish(texture);
  Keep(height, texture, BytesOf(size.Width, size.Height));
  return {texture, std::nullopt};
}

SDL_Texture* SdlSpriteImage::Upload(const SDL_Surface& rewritten) {
  SDL_Texture* texture = SDL_CreateTexture(cache_.lock()->Renderer(), kTextureFormat,
                                           SDL_TEXTUREACCESS_STATIC, rewritten.w, rewritten.h);
  if (texture == nullptr) {
    return nullptr;
  }
  if (SDL_UpdateTexture(texture, nullptr, rewritten.pixels, rewritten.pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  Finish(texture);
  return texture;
}

void SdlSpriteImage::Finish(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

}  // namespace lv::platform
