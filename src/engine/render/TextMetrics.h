#pragma once

namespace lv::engine {

// How wide text is: the glyph advances of the font in use. The real font implements it in the
// SDL backend; tests use fixed advances. Sizes and advances are in the label's own units (world
// units for world labels, UI units for UI text).
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The horizontal advance of one code point at the font size.
  virtual float Advance(char32_t codePoint, float fontSize) const = 0;
  // The distance between two baselines at the font size.
  virtual float LineHeight(float fontSize) const = 0;
};

}  // namespace lv::engine
