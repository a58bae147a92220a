/*
 * Turns tilt or pointer position into a small offset per layer. The places recorded at start stay
 * the fixed base, so each frame's target is computed afresh from them and offsets do not add up.
 */
#include "game/menu/ParallaxUI.h"

#include "engine/Engine.h"
#include "engine/ui/UiRect.h"

namespace lv::game {

engine::Vector2 ParallaxUI::PointerInput(engine::Vector2 point, engine::Vector2 screen) {
  // An empty screen gives a centred input instead of a division by zero.
  if (screen.x <= 0.0f || screen.y <= 0.0f) {
    return {};
  }
  // At x = 270 on a screen 1080 wide this gives (0.25 - 0.5) * 2 = -0.5; the centre gives 0.
  return {(point.x / screen.x - 0.5f) * 2.0f, (point.y / screen.y - 0.5f) * 2.0f};
}

void ParallaxUI::OnStart() {
  for (Layer& layer : layers) {
    if (layer.rect != nullptr) {
      layer.originalPos = layer.rect->AnchoredPosition;
    }
  }
  engine::Input& deviceInput = GetEngine().GetInput();
  if (deviceInput.HasGyroscope()) {
    deviceInput.EnableGyroscope(true);
  }
}

engine::Vector2 ParallaxUI::ReadInput() const {
  const engine::Input& device = GetInput();
  if (useGyro && device.HasGyroscope()) {
    const engine::Quaternion attitude = device.GyroscopeAttitude();
    // The quaternion's x and y components are used as they are, not converted to angles.
    return {attitude.x, attitude.y};
  }
  // A finger on a touch screen, the mouse otherwise.
  const engine::Vector2 pointer =
      device.TouchCount() > 0 ? device.GetTouch(0).Position : device.MousePosition();
  return PointerInput(pointer, device.ScreenSize());
}

void ParallaxUI::OnFrame() {
  input = ReadInput();
  for (const Layer& layer : layers) {
    if (layer.rect == nullptr) {
      continue;
    }
    // With the default depth 0.1 and sensitivity 50, an input of 1 moves the layer 5 units.
    const engine::Vector2 target =
        layer.originalPos + input * (sensitivity * layer.depthMultiplier);
    Tweens().AnchorMove(layer.rect, target, tweenDuration)->SetEase(engine::Ease::OutQuad);
  }
}

void ParallaxUI::OnDeactivate() {
  Tweens().KillAll(true);
}

}  // namespace lv::game
