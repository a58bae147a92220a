/*
 * Moves decoration pieces by two independent means that share each layer's recorded start
 * position. At start a looping tween takes over the horizontal axis; on each frame a sine of the
 * engine's clock sets the vertical one. Neither may write the other's axis, or the drift and the
 * bob would undo each other.
 */
#include "game/menu/FloatingParticleLooperLite.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UiRect.h"

namespace lv::game {
namespace {

constexpr float kTwoPi = 6.2831855f;

engine::Vector3 PositionOf(const ParticleLayer& layer) {
  if (layer.useUI) {
    if (const auto* rect = layer.particle->GetComponent<engine::UiRect>()) {
      return {rect->AnchoredPosition.x, rect->AnchoredPosition.y, 0.0f};
    }
  }
  // In the world, up on the screen is z and y is the depth: the bob's "y" is the local z, kept
  // in startPos.y so that both kinds of piece read the same.
  const engine::Vector3 local = layer.particle->GetTransform().LocalPosition();
  return {local.x, local.z, local.y};
}

}  // namespace

void FloatingParticleLooperLite::OnStart() {
  for (ParticleLayer& layer : layers) {
    if (layer.particle == nullptr) {
      continue;
    }
    // Recorded before the drift tween is created, since both the drift's end and the bob's centre
    // derive from it.
    layer.startPos = PositionOf(layer);
    layer.timeOffset = layer.randomPhase ? GetEngine().GetRandom().Range(0.0f, kTwoPi) : 0.0f;
    const float endX = layer.startPos.x - layer.moveDistance;
    // A layer marked useUI but lacking a UiRect falls back to its local position, here, in
    // PositionOf and in OnFrame alike.
    auto* rect = layer.useUI ? layer.particle->GetComponent<engine::UiRect>() : nullptr;
    std::shared_ptr<engine::ValueTween<float>> drift =
        rect != nullptr ? Tweens().AnchorMoveX(rect, endX, layer.moveDuration)
                        : Tweens().LocalMoveX(layer.particle, endX, layer.moveDuration);
    drift->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopMode::Restart).SetLate();
  }
}

void FloatingParticleLooperLite::OnFrame() {
  const auto t = static_cast<float>(GetEngine().Time());
  for (const ParticleLayer& layer : layers) {
    if (layer.particle == nullptr) {
      continue;
    }
    // With amplitude 30, period 1.5 s and offset 0, the piece is 30 above its start at t = 0.375
    // s, back at it at 0.75 s and 30 below at 1.125 s. The period divides, so it must not be 0.
    const float y =
        layer.startPos.y +
        layer.verticalAmplitude * std::sin(kTwoPi * (t + layer.timeOffset) / layer.verticalPeriod);
    auto* rect = layer.useUI ? layer.particle->GetComponent<engine::UiRect>() : nullptr;
    if (rect != nullptr) {
      // Only y is written; x belongs to the drift tween.
      rect->AnchoredPosition.y = y;
    } else {
      engine::Transform& transform = layer.particle->GetTransform();
      engine::Vector3 position = transform.LocalPosition();  // keeps x and the depth
      position.z = y;
      transform.SetLocalPosition(position);
    }
  }
}

void FloatingParticleLooperLite::OnDeactivate() {
  Tweens().KillAll(true);
}

}  // namespace lv::game
