#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// A text label. On an object with a UiRect it is UI text, laid out in the rectangle (wrap width
// = the rectangle's width when WrapWidth is 0) in UI units; otherwise it is a world-space label
// at its object's transform in world units. Text may carry colour tags (see RichText).
class TextLabel : public Component {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  engine::Color Color = engine::Color::White();  // base colour of text outside colour tags
  float FontSize = 0.5f;
  TextAlignment Alignment = TextAlignment::Center;
  float WrapWidth = 0.0f;  // 0: no wrapping (for UI text: the rectangle's width)
  std::int32_t SortingOrder = 0;

  void SetAlpha(float alpha) { Color.a = alpha; }
  std::vector<ColorSpan> Spans() const { return RichText::Parse(text_, Color); }
  LaidOutText Layout(const TextMetrics& metrics) const;

 private:
  std::string text_;
};

}  // namespace lv::engine
