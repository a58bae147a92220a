#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/TextMetrics.h"

namespace lv::platform {

class TtfFont;

// The engine's text metrics from the real font. Advances are measured once per code point at a
// reference pixel size and scaled to the asked font size, so the layout of a label does not
// depend on the screen's resolution and each glyph is measured only once. Without a font (it
// failed to load) CJK characters are one em wide and the others half an em, so text still lays
// out.
class TtfTextMetrics : public engine::TextMetrics {
 public:
  explicit TtfTextMetrics(TtfFont* font) : font_(font) {}

  float Advance(char32_t codePoint, float fontSize) const override;
  float LineHeight(float fontSize) const override;

  static constexpr std::int32_t kReferencePixels = 64;

 private:
  TtfFont* font_;
  mutable std::unordered_map<char32_t, float> emAdvances_;
  mutable float emLineHeight_ = 0.0f;
};

}  // namespace lv::platform
