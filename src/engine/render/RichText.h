#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace lv::engine {

// A run of text in one colour.
struct ColorSpan {
  std::string Text;
  engine::Color Color;
  bool operator==(const ColorSpan&) const = default;
};

// The colour tags of labels: "<color=NAME>", "<color=#RRGGBB>", "<color=#RRGGBBAA>" and
// "</color>", nested. Anything else that looks like a tag (an unknown tag, an unknown colour, a
// closing tag with nothing open) is shown as text. Adjacent runs of the same colour are merged;
// empty runs are dropped.
class RichText {
 public:
  static std::vector<ColorSpan> Parse(std::string_view text, Color baseColor);
  // The colour of a tag value (a name such as "red", or "#RRGGBB" / "#RRGGBBAA"); nothing when
  // it is not one.
  static std::optional<Color> ParseColor(std::string_view value);
  // The text without its colour tags (what the player reads).
  static std::string PlainText(std::string_view text);
};

}  // namespace lv::engine
