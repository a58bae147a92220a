#pragma once

#include <cstdint>
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace lv::platform {

class TtfFont;

// One rendered glyph: a white texture (tinted per span at draw time) and where it sits relative
// to the pen on the baseline.
struct Glyph {
  SDL_Texture* Texture = nullptr;  // nullptr for blanks and glyphs the font lacks
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Advance = 0;
  std::int32_t Ascent = 0;  // of the font at this size: the texture's top is this far above
};

// Renders each glyph once per pixel size into a texture of the given renderer and keeps it.
// Labels are drawn glyph by glyph from here, so changing a label's colour or position never
// renders text again, and a text that changes only renders the glyphs not seen before.
class GlyphCache {
 public:
  GlyphCache(SDL_Renderer* renderer, TtfFont& font) : renderer_(renderer), font_(font) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  const Glyph& Get(char32_t codepoint, std::int32_t pixelSize);

  // How many glyphs have been rendered so far (each one once).
  std::size_t RenderCount() const { return renderCount_; }
  std::size_t Size() const { return glyphs_.size(); }
  TtfFont& Font() { return font_; }

 private:
  Glyph Render(char32_t codepoint, std::int32_t pixelSize);

  SDL_Renderer* renderer_;
  TtfFont& font_;
  std::map<std::pair<std::int32_t, char32_t>, Glyph> glyphs_;
  std::size_t renderCount_ = 0;
};

}  // namespace lv::platform
