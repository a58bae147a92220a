#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RichText.h"
#include "engine/render/TextMetrics.h"

namespace lv::engine {

enum class TextAlignment : std::int32_t { Left, Center, Right };

// One coloured run placed on a line; X is its left edge from the line's left edge.
struct PlacedRun {
  std::string Text;
  engine::Color Color;
  float X = 0.0f;
  float Width = 0.0f;
  bool operator==(const PlacedRun&) const = default;
};

struct TextLine {
  std::vector<PlacedRun> Runs;
  float Width = 0.0f;
  // Left edge of the line relative to the block's left edge (alignment within the wrap width,
  // or within the widest line when there is no wrap width).
  float X = 0.0f;
  std::string PlainText() const;

  bool operator==(const TextLine&) const = default;
};

struct LaidOutText {
  std::vector<TextLine> Lines;
  float Width = 0.0f;  // the widest line
  // The width the lines are aligned in: the wrap width, or the widest line without one.
  float BlockWidth = 0.0f;
  float Height = 0.0f;  // lines times line height
  float LineHeight = 0.0f;

  bool operator==(const LaidOutText&) const = default;
};

// Breaks coloured text into lines no wider than the wrap width (0: no wrapping, only explicit
// line breaks). Chinese text may break between any two characters, but never before closing
// punctuation (，。！？、；：」』）》 and the like) nor after opening punctuation (「『（《 and the
// like); Latin words stay whole, breaking at spaces, unless a single word is wider than the line.
// Spaces at a break are dropped.
class TextLayout {
 public:
  static LaidOutText Layout(const std::vector<ColorSpan>& spans, float fontSize, float wrapWidth,
                            TextAlignment alignment, const TextMetrics& metrics);

  static bool IsClosingPunctuation(char32_t c);
  static bool IsOpeningPunctuation(char32_t c);
  // Characters that may stand alone on either side of a break (CJK ideographs, kana, fullwidth
  // forms and punctuation).
  static bool IsBreakAnywhere(char32_t c);
};

}  // namespace lv::engine
