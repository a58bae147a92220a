/*
 * Opens a font from bytes in memory or from a stream and answers glyph and line measurements in
 * pixels. Both ways in meet in Open, which starts SDL_ttf and proves the data by opening it once
 * at a probe size. One TTF_Font serves all sizes: every measurement goes through AtSize, which
 * resizes it, so a returned font has the asked size only until the next call with another.
 */
#include "platform/sdl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/BlockCachedStream.h"

namespace lv::platform {
namespace {
constexpr std::int32_t kProbeSize = 16;
}

std::unique_ptr<TtfFont> TtfFont::FromBytes(std::vector<std::uint8_t> bytes, std::string* error) {
  const bool empty = bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX);
  return Open(std::unique_ptr<TtfFont>(new TtfFont(std::move(bytes), nullptr)), empty, error);
}

std::unique_ptr<TtfFont> TtfFont::FromStream(SDL_RWops* source, std::string* error) {
  if (source == nullptr) {
    if (error != nullptr) {
      *error = "no font file";
    }
    return nullptr;
  }
  // From here the wrapped stream stands for the source, and the font object built below takes it
  // over, so each failure in Open also closes it.
  source = BlockCachedStream::Wrap(source);
  const bool empty = SDL_RWsize(source) <= 0;
  return Open(std::unique_ptr<TtfFont>(new TtfFont({}, source)), empty, error);
}

std::unique_ptr<TtfFont> TtfFont::Open(std::unique_ptr<TtfFont> font, bool empty,
                                       std::string* error) {
  if (TTF_Init() != 0) {
    if (error != nullptr) {
      *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    }
    return nullptr;
  }
  // Set only after TTF_Init succeeded, so the destructor calls TTF_Quit exactly when there is a
  // start to balance.
  font->ttfStarted_ = true;
  if (empty || font->AtSize(kProbeSize) == nullptr) {
    if (error != nullptr) {
      *error = empty ? "empty font file" : TTF_GetError();
    }
    return nullptr;
  }
  return font;
}

TtfFont::~TtfFont() {
  // The order matters: the font is closed while SDL_ttf still runs and while bytes_, which it may
  // read from, still exists. source_ is non-null here only if no open was ever tried.
  if (font_ != nullptr) {
    TTF_CloseFont(font_);
  }
  if (source_ != nullptr) {
    SDL_RWclose(source_);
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
        // ClampSize never gives 0, so the size comparison above cannot match it.
        size_ = 0;  // whatever size it is left at, the next call sets one again
        return nullptr;
      }
      size_ = pixelSize;
    }
    return font_;
  }
  // Taken out of the member because the open below consumes the stream even when it fails;
  // otherwise the destructor would close it a second time.
  SDL_RWops* source = std::exchange(source_, nullptr);
  if (source == nullptr) {
    if (bytes_.empty() || bytes_.size() > static_cast<size_t>(INT32_MAX)) {
      return nullptr;
    }
    source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  }
  font_ = TTF_OpenFontRW(source, 1, pixelSize);  // closes the source with the font, or now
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
