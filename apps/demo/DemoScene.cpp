/*
 * Builds the demo scene object by object and starts its tweens. Register only stores a builder
 * under the scene's name, and the objects come into being when the engine loads that scene.
 * Pictures travel as SVG text from DemoArt through the SDL backend, which makes the sprite that a
 * SpriteDisplay then shows. Each tween is linked to the object it animates.
 */
#include "DemoScene.h"

#include "DemoArt.h"
#include "DragToken.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::demo {
namespace {

// Position is set before the display is added, and the one name serves both the scene object and
// the backend's sprite, so every call here passes a different name.
engine::SceneObject* SpriteObject(engine::Engine& engine, platform::SdlBackend& backend,
                                  const char* name, const std::string& svg,
                                  engine::Vector3 position) {
  engine::SceneObject* object = engine.CreateObject(name);
  object->GetTransform().SetPosition(position);
  object->AddComponent<engine::SpriteDisplay>(backend.SpriteFromSvg(name, svg));
  return object;
}

// A gauge on the UI canvas: a light bar whose red fill grows to three quarters.
void BuildGauge(engine::Engine& engine) {
  engine::SceneObject* canvas = engine.CreateObject("canvas");
  canvas->AddComponent<engine::UiCanvas>();
  engine::SceneObject* bar = engine.CreateObject("gauge", canvas);
  auto* barRect = bar->AddComponent<engine::UiRect>();
  barRect->Size = DemoScene::kGaugeSize;
  barRect->AnchoredPosition = DemoScene::kGaugePosition;
  bar->AddComponent<engine::UiImage>()->Color = DemoArt::kGaugeBack;
  engine::SceneObject* fill = engine.CreateObject("fill", bar);
  auto* fillRect = fill->AddComponent<engine::UiRect>();
  // Anchors at the two opposite corners with no size of its own make the fill take the bar's whole
  // rectangle, so only FillAmount decides how much of it shows.
  fillRect->AnchorMin = {0.0f, 0.0f};
  fillRect->AnchorMax = {1.0f, 1.0f};
  fillRect->Size = {0.0f, 0.0f};
  auto* fillImage = fill->AddComponent<engine::UiImage>();
  fillImage->Color = DemoArt::kGaugeFill;
  // Starts empty so that the tween below has the full way to go, from 0 to 0.75 in one second.
  fillImage->FillAmount = 0.0f;
  engine.Tweens().Fill(fillImage, DemoScene::kGaugeFillAmount, 1.0f)->LinkTo(fill);
}

void Build(engine::Engine& engine, platform::SdlBackend& backend) {
  engine::SceneObject* camera = engine.CreateObject("Main Camera");
  camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
  camera->AddComponent<engine::Camera>();

  // Height decides the layering: the background lies at y -10, under the sprites at y 0 and the
  // token at y 1, with the camera above them at y 20.
  SpriteObject(engine, backend, "background", DemoArt::Background(), {0.0f, -10.0f, 0.0f});

  engine::SceneObject* label = engine.CreateObject("title");
  label->GetTransform().SetPosition(DemoScene::kLabel);
  auto* text = label->AddComponent<engine::TextLabel>(DemoScene::kLabelText);
  text->FontSize = 0.6f;

  engine::SceneObject* mover = SpriteObject(
      engine, backend, "mover", DemoArt::Square(DemoArt::kMoverColour), DemoScene::kMoverStart);
  engine.Tweens()
      .Move(mover, DemoScene::kMoverEnd, DemoScene::kMoverSeconds)
      ->SetEase(engine::Ease::OutCubic)
      .LinkTo(mover);

  engine::SceneObject* pulse = SpriteObject(
      engine, backend, "pulse", DemoArt::Circle(DemoArt::kPulseColour), DemoScene::kPulse);
  // A loop count of -1 repeats without end, so the link to the pulse object is what ties the
  // tween's life to it.
  engine.Tweens()
      .Scale(pulse, 1.3f, 0.6f)
      ->SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopMode::BackAndForth)
      .LinkTo(pulse);

  engine::SceneObject* token = SpriteObject(
      engine, backend, "token", DemoArt::Square(DemoArt::kTokenColour), DemoScene::kToken);
  // DragToken finds a press by casting a ray, so without a collider on the token it could not be
  // picked up.
  token->AddComponent<engine::BoxCollider>();
  token->AddComponent<DragToken>();

  BuildGauge(engine);
}

}  // namespace

void DemoScene::Register(engine::Engine& engine, platform::SdlBackend& backend) {
  // The backend is captured by reference and must outlive the engine that keeps this builder; main
  // does so by declaring the engine in an inner block after the backend.
  engine.Scenes().Register(kName, [&backend](engine::Engine& e) { Build(e, backend); });
}

}  // namespace lv::demo
