#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_RWops;

namespace lv::platform {

// One font file (the bundled CJK subset) at the pixel sizes that are asked for.
//
// The font is read from its file as glyphs are needed (most of a CJK font is outlines, each read
// once per glyph and size), or from bytes in memory. One TTF_Font
// serves every size, set to the size asked for when it differs from the last: a face of its own
// for each size cost most of a MiB each (the CFF tables parsed again), while the sizes change
// seldom (the text metrics measure at one size, and the glyph cache renders each glyph once per
// size). Each font holds a start of SDL_ttf of its own (SDL_ttf counts them), so that it can
// outlive whoever opened it: the game's start check opens the font that the backend draws with.
class TtfFont {
 public:
  // nullptr (with SDL_ttf's reason in *error) when the bytes are not a font.
  static std::unique_ptr<TtfFont> FromBytes(std::vector<std::uint8_t> bytes,
                                            std::string* error = nullptr);
  // The same from an open file, read as the font needs it through a few blocks kept in memory
  // (`BlockCachedStream`); takes the file, which is closed when the font goes (at once when it
  // is no font).
  static std::unique_ptr<TtfFont> FromStream(SDL_RWops* source, std::string* error = nullptr);
  ~TtfFont();
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // The font at a pixel size (clamped to 1..512), until the next call with another size; nullptr
  // if SDL_ttf cannot open it at that size.
  TTF_Font* AtSize(std::int32_t pixelSize);

  bool HasGlyph(char32_t codepoint);
  // Horizontal advance of one glyph in pixels; 0 for a glyph the font lacks.
  std::int32_t Advance(char32_t codepoint, std::int32_t pixelSize);
  std::int32_t LineHeight(std::int32_t pixelSize);
  std::int32_t Ascent(std::int32_t pixelSize);

  static std::int32_t ClampSize(std::int32_t pixelSize);

 private:
  TtfFont(std::vector<std::uint8_t> bytes, SDL_RWops* source)
      : bytes_(std::move(bytes)), source_(source) {}
  // Starts SDL_ttf for the font and opens it at the probe size.
  static std::unique_ptr<TtfFont> Open(std::unique_ptr<TtfFont> font, bool empty,
                                       std::string* error);

  std::vector<std::uint8_t> bytes_;
  SDL_RWops* source_ = nullptr;  // the file, until the font is opened from it
  TTF_Font* font_ = nullptr;
  std::int32_t size_ = 0;  // the pixel size font_ is set to
  // This font's start of SDL_ttf, ended after its face is closed.
  bool ttfStarted_ = false;
};

}  // namespace lv::platform
