#include "platform/sdl/TtfTextMetrics.h"

#include "platform/sdl/TtfFont.h"

namespace lv::platform {
namespace {

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

float TtfTextMetrics::Advance(char32_t codePoint, float fontSize) const {
  auto found = emAdvances_.find(codePoint);
  if (found == emAdvances_.end()) {
    float em = 0.0f;
    if (font_ != nullptr) {
      em = static_cast<float>(font_->Advance(codePoint, kReferencePixels)) / kReferencePixels;
    }
    if (em <= 0.0f && codePoint != U'\n') {
      em = IsWide(codePoint) ? 1.0f : 0.5f;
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
