#pragma once

#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace lv::game {

// Gives the tween its ease and hands it back, so that a sequence can take it in one line:
//   seq->Append(Eased(tweens.MoveX(banner, 0.0f, 0.5f), engine::Ease::OutQuad));
template <typename T>
std::shared_ptr<T> Eased(std::shared_ptr<T> tween, engine::Ease ease,
                         float overshoot = engine::kDefaultOvershoot) {
  tween->SetEase(ease, overshoot);
  return tween;
}

}  // namespace lv::game
