/*
 * Invokes OnClick only while the button is interactable, active and enabled.
 */
#include "engine/ui/UiButton.h"

namespace lv::engine {

void UiButton::Click() {
  if (Interactable && IsActiveAndEnabled()) {
    OnClick.Invoke();
  }
}

}  // namespace lv::engine
