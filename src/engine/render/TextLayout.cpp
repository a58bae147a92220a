#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/render/Utf8.h"

namespace lv::engine {

namespace {

struct Glyph {
  char32_t CodePoint;
  std::size_t Span;  // index of its colour span
  float Advance;
};

// Characters that never start a line: closing brackets and quotes, CJK and Latin stops and
// commas, the ellipsis, the prolonged sound mark, iteration marks and small kana.
constexpr std::u32string_view kClosing =
    U"\uFF0C\u3002\uFF01\uFF1F\u3001\uFF1B\uFF1A"  // fullwidth , . ! ? and ideographic comma ; :
    U"\u300D\u300F\uFF09\u300B\u3009\u3011\u3015\u3017\u3019\u301B\uFF5D\uFF3D"  // closing brackets
    U"\u2019\u201D\u2026\u2025\u30FB\u30FC\uFF5E\u3005\u303B"        // quotes, dots, marks
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"  // small hiragana
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"  // small katakana
    U"\u2010\u2013\u2014!),.:;?]}%";
// Characters that never end a line: opening brackets and quotes.
constexpr std::u32string_view kOpening =
    U"\u300C\u300E\uFF08\u300A\u3008\u3010\u3014\u3016\u3018\u301A\uFF5B\uFF3B\u2018\u201C([{";

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

bool TextLayout::IsClosingPunctuation(char32_t c) {
  return kClosing.find(c) != kClosing.npos;
}

bool TextLayout::IsOpeningPunctuation(char32_t c) {
  return kOpening.find(c) != kOpening.npos;
}

bool TextLayout::IsBreakAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // CJK radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7A3) ||    // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // fullwidth forms
         (c >= 0x20000 && c <= 0x3FFFD) ||  // extension planes
         c == U'\u2026' || c == U'\u201C' || c == U'\u201D' || c == U'\u2018' || c == U'\u2019' ||
         c == U'\u2014';  // ellipsis, curly quotes, em dash
}

namespace {

// May a line break between a and b (b starting the new line)?
bool CanBreakBetween(char32_t a, char32_t b) {
  if (TextLayout::IsClosingPunctuation(b) || TextLayout::IsOpeningPunctuation(a)) {
    return false;
  }
  if (IsSpace(a)) {
    return true;  // after a space (the space stays at the end of the line and is dropped)
  }
  return TextLayout::IsBreakAnywhere(a) || TextLayout::IsBreakAnywhere(b);
}

// One line as a range of glyphs, trailing spaces dropped.
struct LineRange {
  std::size_t Begin;
  std::size_t End;
};

std::vector<LineRange> BreakLines(const std::vector<Glyph>& glyphs, float wrapWidth) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::size_t n = glyphs.size();
  std::vector<LineRange> lines;
  auto emit = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(glyphs[end - 1].CodePoint)) {
      --end;  // spaces at a break are dropped
    }
    lines.push_back({begin, end});
  };
  std::size_t begin = 0;
  std::size_t lastBreak = kNone;  // a glyph before which this line may break
  float width = 0.0f;
  std::size_t i = 0;
  while (i < n) {
    const Glyph& g = glyphs[i];
    if (g.CodePoint == U'\n') {
      emit(begin, i);
      begin = i + 1;
      lastBreak = kNone;
      width = 0.0f;
      i = begin;
      continue;
    }
    if (i > begin && CanBreakBetween(glyphs[i - 1].CodePoint, g.CodePoint)) {
      lastBreak = i;
    }
    const bool overflows = wrapWidth > 0.0f && i > begin && !IsSpace(g.CodePoint) &&
                           width + g.Advance > wrapWidth + 1e-4f;
    if (overflows) {
      // Break at the last opportunity; a word wider than the line breaks where it overflows.
      const std::size_t at = lastBreak != kNone ? lastBreak : i;
      emit(begin, at);
      begin = at;
      while (begin < n && IsSpace(glyphs[begin].CodePoint)) {
        ++begin;  // a wrapped line does not start with spaces
      }
      lastBreak = kNone;
      width = 0.0f;
      i = begin;
      continue;
    }
    width += g.Advance;
    ++i;
  }
  if (begin < n || (n > 0 && glyphs[n - 1].CodePoint == U'\n')) {
    emit(begin, n);
  }
  return lines;
}

}  // namespace

std::string TextLine::PlainText() const {
  std::string out;
  for (const PlacedRun& run : Runs) {
    out += run.Text;
  }
  return out;
}

LaidOutText TextLayout::Layout(const std::vector<ColorSpan>& spans, float fontSize, float wrapWidth,
                               TextAlignment alignment, const TextMetrics& metrics) {
  std::vector<Glyph> glyphs;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::string& text = spans[s].Text;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const char32_t cp = NextCodePoint(text, pos);
      glyphs.push_back({cp, s, cp == U'\n' ? 0.0f : metrics.Advance(cp, fontSize)});
    }
  }
  LaidOutText out;
  out.LineHeight = metrics.LineHeight(fontSize);
  for (const LineRange& range : BreakLines(glyphs, wrapWidth)) {
    TextLine line;
    float x = 0.0f;
    for (std::size_t k = range.Begin; k < range.End; ++k) {
      const Glyph& g = glyphs[k];
      const Color& color = spans[g.Span].Color;
      if (line.Runs.empty() || !(line.Runs.back().Color == color)) {
        line.Runs.push_back({{}, color, x, 0.0f});
      }
      AppendUtf8(line.Runs.back().Text, g.CodePoint);
      line.Runs.back().Width += g.Advance;
      x += g.Advance;
    }
    line.Width = x;
    out.Width = std::max(out.Width, x);
    out.Lines.push_back(std::move(line));
  }
  const float blockWidth = wrapWidth > 0.0f ? wrapWidth : out.Width;
  out.BlockWidth = blockWidth;
  for (TextLine& line : out.Lines) {
    switch (alignment) {
      case TextAlignment::Left:
        line.X = 0.0f;
        break;
      case TextAlignment::Center:
        line.X = (blockWidth - line.Width) * 0.5f;
        break;
      case TextAlignment::Right:
        line.X = blockWidth - line.Width;
        break;
    }
  }
  out.Height = out.LineHeight * static_cast<float>(out.Lines.size());
  return out;
}

}  // namespace lv::engine
