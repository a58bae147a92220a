#pragma once

#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {

// An error widget of type T on a canvas as the game scene sets it up: its object inactive, a
// root rectangle that moves and scales, a background image and, given `detail`, the piece
// beside it (an image or a text label).
class ErrorPopupTest : public WidgetTest {
 protected:
  template <typename T>
  T* Build(bool withPieces = true) {
    engine::SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::UiCanvas>();
    own = engine.CreateObject("ErrorWidget", canvas);
    own->AddComponent<engine::UiRect>();
    own->SetActive(false);
    engine::SceneObject* rootObject = engine.CreateObject("PopupRoot", own);
    root = rootObject->AddComponent<engine::UiRect>();
    root->AnchoredPosition = {30.0f, -40.0f};
    rootObject->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::SceneObject* bgObject = engine.CreateObject("Bg", rootObject);
    bgObject->AddComponent<engine::UiRect>();
    bg = bgObject->AddComponent<engine::UiImage>();
    bg->Color = {0.2f, 0.3f, 0.4f, 0.0f};
    engine::SceneObject* detailObject = engine.CreateObject("Detail", rootObject);
    detailObject->AddComponent<engine::UiRect>();
    image = detailObject->AddComponent<engine::UiImage>();
    image->Color.a = 0.0f;
    label = detailObject->AddComponent<engine::TextLabel>("语法错误");
    label->Color.a = 0.0f;
    T* widget = own->AddComponent<T>();
    widget->popupRoot = root;
    if (withPieces) {
      widget->bgImage = bg;
    }
    Mark();
    return widget;
  }

  float RootScale() const { return root->Object()->GetTransform().LocalScale().x; }

  engine::SceneObject* own = nullptr;
  engine::UiRect* root = nullptr;
  engine::UiImage* bg = nullptr;
  engine::UiImage* image = nullptr;
  engine::TextLabel* label = nullptr;
};

}  // namespace lv::game::testing
