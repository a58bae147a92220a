#include "engine/render/TextLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace lv::engine {

LaidOutText TextLabel::Layout(const TextMetrics& metrics) const {
  float wrap = WrapWidth;
  if (wrap <= 0.0f && Object() != nullptr) {
    if (const auto* rect = Object()->GetComponent<UiRect>()) {
      wrap = rect->LocalRect().width;
    }
  }
  // Colour tags keep their own alpha; the label's alpha fades all of it.
  LaidOutText layout = TextLayout::Layout(RichText::Parse(text_, Color.WithAlpha(1.0f)), FontSize,
                                          wrap, Alignment, metrics);
  for (TextLine& line : layout.Lines) {
    for (PlacedRun& run : line.Runs) {
      run.Color.a *= Color.a;
    }
  }
  return layout;
}

}  // namespace lv::engine
