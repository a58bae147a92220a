/*
 * Measures text in ems at the reference size, caches the result and scales it: an advance of 48
 * pixels at 64 is 0.75 em, or 15 at font size 20.
 */
#include "platform/sdl/TtfTextMetrics.h"

#include "platform/headless/FixedTextMetrics.h"
#include "platform/sdl/TtfFont.h"

namespace lv::platform {

float TtfTextMetrics::Advance(char32_t codePoint, float fontSize) const {
  auto found = emAdvances_.find(codePoint);
  if (found == emAdvances_.end()) {
    float em = 0.0f;
    if (font_ != nullptr) {
      em = static_cast<float>(font_->Advance(codePoint, kReferencePixels)) / kReferencePixels;
    }
    // A newline is exempt from the fallback width, so it takes no room when the font gives it
    // none.
    if (em <= 0.0f && codePoint != U'\n') {
      em = FixedTextMetrics::IsWide(codePoint) ? 1.0f : 0.5f;
    }
    found = emAdvances_.emplace(codePoint, em).first;
  }
  return found->second * fontSize;
}

float TtfTextMetrics::LineHeight(float fontSize) const {
  if (emLineHeight_ <= 0.0f) {
    const std::int32_t pixels = font_ != nullptr ? font_->LineHeight(kReferencePixels) : 0;
    emLineHeight_ = pixels > 0 ? static_cast<float>(pixels) / kReferencePixels : 1.2f;
  }
  return emLineHeight_ * fontSize;
}

}  // namespace lv::platform
