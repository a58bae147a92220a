/*
 * Each dispatch boils the frame's input down to at most one press, release or cancel and passes it
 * first to the collider tracker, then to the button tracker. Both work alike: a press remembers
 * the target under the pointer, and a release looks the point up again and acts only if it finds
 * the same target. Colliders are found by a ray from the main camera, buttons by a walk over the
 * canvases. Neither tracker blocks the other, so one release can tap a collider and also click a
 * button drawn over it.
 */
#include "engine/input/TapDispatcher.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::engine {

void TapDispatcher::Dispatch(const Input& input) {
  if (std::optional<PointerChange> change = Decode(input)) {
    DeliverTaps(*change);
    DeliverClicks(*change);
  }
}

std::optional<TapDispatcher::PointerChange> TapDispatcher::Decode(const Input& input) {
  using Kind = PointerChange::Kind;
  // The first touch drives taps and clicks; the mouse only when no finger is on the screen.
  if (input.TouchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    switch (touch.Phase) {
      case TouchPhase::Began:
        return PointerChange{Kind::Press, touch.Position, touch.FingerId};
      case TouchPhase::Ended:
        return PointerChange{Kind::Release, touch.Position, touch.FingerId};
      case TouchPhase::Cancelled:
        return PointerChange{Kind::Cancel, touch.Position, touch.FingerId};
      default:
        // A finger that only moves or rests yields no change, and returning here also keeps the
        // mouse from being read while a touch is listed.
        return std::nullopt;
    }
  }
  if (input.MouseButtonPressed()) {
    return PointerChange{Kind::Press, input.MousePosition(), kMouse};
  }
  if (input.MouseButtonReleased()) {
    return PointerChange{Kind::Release, input.MousePosition(), kMouse};
  }
  return std::nullopt;
}

void TapDispatcher::DeliverTaps(const PointerChange& change) {
  switch (change.What) {
    case PointerChange::Kind::Press:
      // A press over empty space stores a null target, which replaces any older one, so its
      // release taps nothing.
      pressedCollider_ = Ref<SceneObject>(ColliderObjectAt(change.Position));
      pressedFinger_ = change.FingerId;
      return;
    case PointerChange::Kind::Release:
      break;
    case PointerChange::Kind::Cancel:
      if (change.FingerId == pressedFinger_) {
        pressedCollider_.Reset();
      }
      return;
  }
  // Only the finger (or the mouse) that pressed can release a tap.
  if (change.FingerId != pressedFinger_) {
    return;
  }
  SceneObject* pressed = pressedCollider_.Get();
  // The target is cleared before the checks and the OnTap calls, so one press serves at most one
  // release, even one that misses.
  pressedCollider_.Reset();
  if (pressed == nullptr || ColliderObjectAt(change.Position) != pressed) {
    return;
  }
  // Work on a copy: a tap may add or remove components.
  std::vector<std::shared_ptr<Component>> components = pressed->Components();
  for (const auto& c : components) {
    // Tested just before each call, because an earlier OnTap in this loop may have disabled a
    // later component.
    if (c->IsActiveAndEnabled() && c->IsCreated()) {
      c->OnTap();
    }
  }
}

void TapDispatcher::DeliverClicks(const PointerChange& change) {
  switch (change.What) {
    case PointerChange::Kind::Press:
      pressedButton_ = Ref<Component>(ButtonAt(change.Position));
      return;
    case PointerChange::Kind::Release:
      break;
    case PointerChange::Kind::Cancel:
      pressedButton_.Reset();
      return;
  }
  Component* pressed = pressedButton_.Get();
  pressedButton_.Reset();
  if (pressed != nullptr && ButtonAt(change.Position) == pressed) {
    // The cast holds because pressedButton_ is only ever set from ButtonAt, which returns a
    // UiButton or null.
    static_cast<UiButton*>(pressed)->Click();
  }
}

SceneObject* TapDispatcher::ColliderObjectAt(Vector2 screenPoint) const {
  Camera* camera = Camera::Main(engine_);
  if (camera == nullptr) {
    return nullptr;
  }
  auto hit = Physics::Raycast(engine_, camera->ScreenPointToRay(screenPoint));
  return hit ? hit->Object : nullptr;
}

Component* TapDispatcher::ButtonAt(Vector2 screenPoint) const {
  // The topmost raycast target under the point, in drawing order (canvas sorting order, then
  // hierarchy order), decides; the button is on it or on one of its ancestors.
  std::vector<UiCanvas*> canvases = engine_.FindComponents<UiCanvas>();
  // Later visits overwrite top, so the highest SortingOrder must come last: orders 0, 5, 0 become
  // 0, 0, 5. Stability keeps equal canvases in the order they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](UiCanvas* a, UiCanvas* b) { return a->SortingOrder < b->SortingOrder; });
  SceneObject* top = nullptr;
  std::function<void(SceneObject&, Vector2)> visit = [&](SceneObject& o, Vector2 point) {
    // Returning here skips the whole subtree, not just this object.
    if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) {
      return;
    }
    auto* rect = o.GetComponent<UiRect>();
    auto* image = o.GetComponent<UiImage>();
    auto* button = o.GetComponent<UiButton>();
    const bool target = (image != nullptr && image->IsActiveAndEnabled() && image->RaycastTarget) ||
                        (button != nullptr && button->IsActiveAndEnabled());
    if (rect != nullptr && target && rect->ContainsCanvasPoint(point)) {
      top = &o;
    }
    // Children come after their parent, so a child covers its parent and a later sibling an
    // earlier one. They are visited even when the parent's own rect misses the point.
    for (SceneObject* child : o.Children()) {
      visit(*child, point);
    }
  };
  for (UiCanvas* canvas : canvases) {
    visit(*canvas->Object(), canvas->ScreenToCanvas(screenPoint));
  }
  for (SceneObject* o = top; o != nullptr; o = o->Parent()) {
    // The nearest button decides, even a disabled one: the result is then null and no higher
    // ancestor is tried.
    if (auto* button = o->GetComponent<UiButton>()) {
      return button->IsActiveAndEnabled() && button->Interactable ? button : nullptr;
    }
  }
  return nullptr;
}

}  // namespace lv::engine
