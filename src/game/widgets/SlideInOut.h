#pragma once

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace lv::game {

// A world-space banner that slides in from the right, stays, and slides out to the left (x
// positions are world x; y and z stay as the scene put them). A new text restarts the slide from
// the right at once; the banner rests at offLeftX when a slide has ended.
class SlideInOut : public engine::Component {
 public:
  // Positions on X axis
  float offRightX = 10.0f;
  float centerX = 0.0f;
  float offLeftX = -10.0f;
  // Timing
  float slideInDuration = 0.5f;
  float stayDuration = 2.0f;
  float slideOutDuration = 0.5f;
  engine::SequencePtr _seq;
  // The banner's text.
  engine::Ref<engine::TextLabel> text;

  void PlayAnimation(const std::string& newText);
};

}  // namespace lv::game
