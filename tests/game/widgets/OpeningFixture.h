#pragma once

#include <vector>

#include "engine/render/SpriteDisplay.h"
#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {

// The pieces of an observation or judgement opening, set up as the game scene does: blocks
// that enter and leave off screen, panels below the view, an effect image with a sprite.
class OpeningTest : public WidgetTest {
 protected:
  static constexpr engine::Vector3 kLeftEnter{-6.0f, 5.0f, 1.0f};
  static constexpr engine::Vector3 kLeftTarget{-1.0f, 5.0f, 1.0f};
  static constexpr engine::Vector3 kLeftExit{-7.0f, 5.0f, 3.0f};
  static constexpr engine::Vector3 kRightEnter{6.0f, 5.0f, -1.0f};
  static constexpr engine::Vector3 kRightTarget{1.0f, 5.0f, -1.0f};
  static constexpr engine::Vector3 kRightExit{7.0f, 5.0f, -3.0f};
  static constexpr float kPanelZ = -8.0f;
  static constexpr float kPanelUpZ = kPanelZ + 5.0f;

  // Makes the pieces and an opening of type T using `panelCount` panels (and `withFx`), then
  // runs one frame so that it has taken the effect's sprite display.
  template <typename T>
  T* Build(int panelCount, bool withFx = true) {
    left = engine.CreateObject("BlockLeft");
    right = engine.CreateObject("BlockRight");
    for (int i = 0; i < panelCount; ++i) {
      engine::SceneObject* panel = engine.CreateObject("Panel");
      panel->GetTransform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 4.0f, kPanelZ});
      panels.push_back(panel);
    }
    fx = engine.CreateObject("Fx");
    display = fx->AddComponent<engine::SpriteDisplay>(MakeSprite("fx"));
    T* opening = engine.CreateObject("Opening")->template AddComponent<T>();
    opening->blockLeft = left;
    opening->blockRight = right;
    opening->blockLeftEnterPos = kLeftEnter;
    opening->blockLeftTargetPos = kLeftTarget;
    opening->blockLeftExitPos = kLeftExit;
    opening->blockRightEnterPos = kRightEnter;
    opening->blockRightTargetPos = kRightTarget;
    opening->blockRightExitPos = kRightExit;
    for (engine::SceneObject* panel : panels) {
      opening->bottomPanels.push_back(panel);
    }
    if (withFx) {
      opening->fxObject = fx;
    }
    engine.RunFrames(1);
    Mark();
    return opening;
  }

  float PanelZ(int i) const { return panels[i]->GetTransform().Position().z; }
  engine::Vector3 Pos(engine::SceneObject* o) const { return o->GetTransform().Position(); }
  // Degrees between a block's local rotation and a tilt of `z` degrees about its local z.
  static float TiltError(engine::SceneObject* block, float z) {
    return AngleTo(block->GetTransform().LocalRotation(), {0.0f, 0.0f, z});
  }
  static bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
  }

  engine::SceneObject* left = nullptr;
  engine::SceneObject* right = nullptr;
  std::vector<engine::SceneObject*> panels;
  engine::SceneObject* fx = nullptr;
  engine::SpriteDisplay* display = nullptr;
};

}  // namespace lv::game::testing
