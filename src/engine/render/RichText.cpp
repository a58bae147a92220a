/*
 * Splits label markup into coloured runs in one scan from left to right. Parse collects characters
 * in a run; at a valid tag it flushes the run in the current colour and then switches colour,
 * keeping the outer colours on a stack. PlainText joins the spans of the same parser, so it
 * removes exactly the tags that Parse acts on.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace lv::engine {

namespace {

struct NamedColor {
  std::string_view Name;
  Color Value;
};

// Names must be lower case, since ParseColor lowers the value before comparing. Keep the count
// equal to the entries: a spare slot would have an empty name and match an empty value.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", {0.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},
    {"brown", {0.647f, 0.165f, 0.165f}},
    {"cyan", {0.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 0.545f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"green", {0.0f, 0.5f, 0.0f}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"lime", {0.0f, 1.0f, 0.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f}},
    {"maroon", {0.5f, 0.0f, 0.0f}},
    {"navy", {0.0f, 0.0f, 0.5f}},
    {"olive", {0.5f, 0.5f, 0.0f}},
    {"orange", {1.0f, 0.647f, 0.0f}},
    {"purple", {0.5f, 0.0f, 0.5f}},
    {"red", {1.0f, 0.0f, 0.0f}},
    {"silver", {0.753f, 0.753f, 0.753f}},
    {"teal", {0.0f, 0.5f, 0.5f}},
    {"white", {1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f}},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII text can have.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Needs at least two characters, as the length is not checked here. "80" is 8 * 16 + 0 = 128,
// giving about 0.502.
std::optional<float> HexByte(std::string_view two) {
  const int hi = HexDigit(two[0]);
  const int lo = HexDigit(two[1]);
  if (hi < 0 || lo < 0) {
    return std::nullopt;
  }
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// Moves the pending run into the spans and empties it, so the caller can go on appending to the
// same string.
void Push(std::vector<ColorSpan>& spans, std::string& run, const Color& color) {
  if (run.empty()) {
    return;
  }
  if (!spans.empty() && spans.back().Color == color) {
    spans.back().Text += run;
  } else {
    spans.push_back({run, color});
  }
  run.clear();
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  // The size test stops a lone quote from serving as both its opening and its closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) {
      return std::nullopt;
    }
    // Alpha starts at 1 and is overwritten only by a fourth pair, so "#FF0000" gives opaque red.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      const auto v = HexByte(hex.substr(i * 2, 2));
      if (!v) {
        return std::nullopt;
      }
      channels[i] = *v;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  const std::string name = Lower(value);
  for (const NamedColor& named : kNamedColors) {
    if (named.Name == name) {
      return named.Value;
    }
  }
  return std::nullopt;
}

std::vector<ColorSpan> RichText::Parse(std::string_view text, Color baseColor) {
  std::vector<ColorSpan> spans;
  std::vector<Color> open;  // colours to return to, innermost last
  Color current = baseColor;
  std::string run;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::string lower = Lower(tag.substr(0, std::min<std::size_t>(tag.size(), 6)));
        if (lower == "color=") {
          if (auto color = ParseColor(tag.substr(6))) {
            // The flush must come before the colour changes, or the text ahead of the tag would
            // take the new colour.
            Push(spans, run, current);
            open.push_back(current);
            current = *color;
            i = close + 1;
            continue;
          }
        } else if (Lower(tag) == "/color" && !open.empty()) {
          Push(spans, run, current);
          current = open.back();
          open.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    // A '<' that starts no valid tag is kept as text and the scan moves on by one character only.
    // So in "1 < 2 <color=red>x" the first '<' is shown and the later tag is still found.
    run += text[i];
    ++i;
  }
  // Text after the last tag is still pending here; a colour left open simply runs to the end.
  Push(spans, run, current);
  return spans;
}

std::string RichText::PlainText(std::string_view text) {
  std::string out;
  for (const ColorSpan& span : Parse(text, Color::White())) {
    out += span.Text;
  }
  return out;
}

}  // namespace lv::engine
