#include "game/presentation/PanelShade.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::game {

namespace {
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.72f};
}  // namespace

engine::SceneObject* PanelShade::MakeShade(engine::Engine& engine, engine::SceneObject* canvas) {
  engine::SceneObject* shade = engine.CreateObject("panelShade", canvas);
  auto* rect = shade->AddComponent<engine::UiRect>();
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 1.0f};
  rect->Size = {0.0f, 0.0f};
  // A plain colour rectangle; as the topmost image under a tap it keeps the tap from the
  // controls beneath.
  shade->AddComponent<engine::UiImage>()->Color = kShade;
  shade->SetActive(false);
  return shade;
}

void PanelShade::OnActivate() {
  if (shade != nullptr) {
    shade->SetActive(true);
  }
}

void PanelShade::OnDeactivate() {
  if (shade != nullptr) {
    shade->SetActive(false);
  }
}

}  // namespace lv::game
