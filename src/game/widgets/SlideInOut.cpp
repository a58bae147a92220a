/*
 * Plays one slide as a single sequence of move in, wait and move out on the component's own
 * object. With the defaults it lasts 0.5 + 2 + 0.5 = 3 s.
 */
#include "game/widgets/SlideInOut.h"

#include "core/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {

void SlideInOut::PlayAnimation(const std::string& newText) {
  if (_seq) {
    // The old slide must stop first, or two sequences would pull x in different directions.
    _seq->Kill();
  }
  engine::TweenManager& tweens = Tweens();
  _seq = tweens.CreateSequence();
  _seq->LinkTo(Object());
  if (engine::TextLabel* label = text.Get()) {
    label->SetText(newText);
  } else {
    // Only the text is skipped; the banner still slides.
    core::Log::Warning("SlideInOut: text is not set.");
  }
  engine::Transform& transform = Object()->GetTransform();
  engine::Vector3 start = transform.Position();
  start.x = offRightX;
  transform.SetPosition(start);
  _seq->Append(Eased(tweens.MoveX(Object(), centerX, slideInDuration), engine::Ease::OutQuad));
  _seq->AppendInterval(stayDuration);
  _seq->Append(Eased(tweens.MoveX(Object(), offLeftX, slideOutDuration), engine::Ease::InQuad));
}

}  // namespace lv::game
