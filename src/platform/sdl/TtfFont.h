#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace lv::platform {

// One font file (the bundled CJK subset) opened at the pixel sizes that are asked for.
//
// The file's bytes are kept in memory, so the font can come from the app package; each pixel
// size gets its own TTF_Font, opened on first use and kept, because resizing one TTF_Font throws
// its glyph cache away. SDL_ttf must be initialised (SdlContext does it) while a TtfFont lives.
class TtfFont {
 public:
  // nullptr (with SDL_ttf's reason in *error) when the bytes are not a font.
  static std::unique_ptr<TtfFont> FromBytes(std::vector<std::uint8_t> bytes,
                                            std::string* error = nullptr);
  ~TtfFont();
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // The font at a pixel size (clamped to 1..512); nullptr if SDL_ttf cannot open it.
  TTF_Font* AtSize(std::int32_t pixelSize);

  bool HasGlyph(char32_t codepoint);
  // Horizontal advance of one glyph in pixels; 0 for a glyph the font lacks.
  std::int32_t Advance(char32_t codepoint, std::int32_t pixelSize);
  std::int32_t LineHeight(std::int32_t pixelSize);
  std::int32_t Ascent(std::int32_t pixelSize);

  static std::int32_t ClampSize(std::int32_t pixelSize);

 private:
  explicit TtfFont(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::vector<std::uint8_t> bytes_;
  std::map<std::int32_t, TTF_Font*> sizes_;
};

}  // namespace lv::platform
