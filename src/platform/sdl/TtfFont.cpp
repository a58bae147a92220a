#include "platform/sdl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace lv::platform {
namespace {
constexpr std::int32_t kProbeSize = 16;
}

std::unique_ptr<TtfFont> TtfFont::FromBytes(std::vector<std::uint8_t> bytes, std::string* error) {
  if (TTF_Init() != 0) {
    if (error != nullptr) {
      *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    }
    return nullptr;
  }
  std::unique_ptr<TtfFont> font(new TtfFont(std::move(bytes)));
  font->ttfStarted_ = true;
  if (font->bytes_.empty() || font->AtSize(kProbeSize) == nullptr) {
    if (error != nullptr) {
      *error = font->bytes_.empty() ? "empty font file" : TTF_GetError();
    }
    return nullptr;
  }
  return font;
}

TtfFont::~TtfFont() {
  if (font_ != nullptr) {
    TTF_CloseFont(font_);
  }
  if (ttfStarted_) {
    TTF_Quit();
  }
}

std::int32_t TtfFont::ClampSize(std::int32_t pixelSize) {
  return std::clamp(pixelSize, 1, 512);
}

TTF_Font* TtfFont::AtSize(std::int32_t pixelSize) {
  pixelSize = ClampSize(pixelSize);
  if (font_ != nullptr) {
    if (pixelSize != size_) {
      if (TTF_SetFontSize(font_, pixelSize) != 0) {
        size_ = 0;  // whatever size it is left at, the next call sets one again
        return nullptr;
      }
      size_ = pixelSize;
    }
    return font_;
  }
  if (bytes_.empty() || bytes_.size() > static_cast<size_t>(INT32_MAX)) {
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  font_ = TTF_OpenFontRW(source, 1, pixelSize);
  size_ = font_ != nullptr ? pixelSize : 0;
  return font_;
}

bool TtfFont::HasGlyph(char32_t codepoint) {
  TTF_Font* font = AtSize(kProbeSize);
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

std::int32_t TtfFont::Advance(char32_t codepoint, std::int32_t pixelSize) {
  TTF_Font* font = AtSize(pixelSize);
  int advance = 0;
  if (font == nullptr || TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) == 0 ||
      TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr, nullptr,
                         &advance) != 0) {
    return 0;
  }
  return advance;
}

std::int32_t TtfFont::LineHeight(std::int32_t pixelSize) {
  TTF_Font* font = AtSize(pixelSize);
  return font == nullptr ? 0 : TTF_FontLineSkip(font);
}

std::int32_t TtfFont::Ascent(std::int32_t pixelSize) {
  TTF_Font* font = AtSize(pixelSize);
  return font == nullptr ? 0 : TTF_FontAscent(font);
}

}  // namespace lv::platform
