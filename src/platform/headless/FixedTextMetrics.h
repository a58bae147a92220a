#pragma once

#include "engine/render/TextMetrics.h"

namespace lv::platform {

// Text metrics with fixed advances: wide characters (CJK, fullwidth forms and punctuation) take
// the font size, everything else half of it; a line is 1.2 font sizes high. Used headless and in
// tests, where layouts must be predictable.
class FixedTextMetrics : public engine::TextMetrics {
 public:
  float Advance(char32_t codePoint, float fontSize) const override;
  float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
  static bool IsWide(char32_t codePoint);
};

}  // namespace lv::platform
