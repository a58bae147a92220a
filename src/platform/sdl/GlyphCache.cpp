/*
 * Fills a map of glyph textures on demand: Get clamps the size first, so that sizes with the same
 * clamped value share an entry, and calls Render on a miss.
 */
#include "platform/sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/TtfFont.h"

namespace lv::platform {

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
GlyphCache::~GlyphCache() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.Texture != nullptr) {
      SDL_DestroyTexture(glyph.Texture);
    }
  }
}

const Glyph& GlyphCache::Get(char32_t codepoint, std::int32_t pixelSize) {
  pixelSize = TtfFont::ClampSize(pixelSize);
  const auto key = std::make_pair(pixelSize, codepoint);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) {
    return found->second;
  }
  // Glyphs without a texture are stored too, so a failed render is not tried again. The reference
  // stays good as the map grows, because std::map does not move its elements.
  return glyphs_.emplace(key, Render(codepoint, pixelSize)).first->second;
}

Glyph GlyphCache::Render(char32_t codepoint, std::int32_t pixelSize) {
  ++renderCount_;
  Glyph glyph;
  glyph.Advance = font_.Advance(codepoint, pixelSize);
  glyph.Ascent = font_.Ascent(pixelSize);
  TTF_Font* font = font_.AtSize(pixelSize);
  if (font == nullptr || glyph.Advance == 0 || codepoint == U' ' || codepoint == U'\u3000') {
    return glyph;
  }
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), white);
  if (surface == nullptr) {
    return glyph;
  }
  glyph.Width = surface->w;
  glyph.Height = surface->h;
  glyph.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (glyph.Texture != nullptr) {
    SDL_SetTextureBlendMode(glyph.Texture, SDL_BLENDMODE_BLEND);
  }
  return glyph;
}

}  // namespace lv::platform
