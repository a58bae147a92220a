/*
 * Both entry points feed one shared path that sets the text, activates the banner and starts a
 * timed coroutine to hide it. The label is updated even if the banner is missing.
 */
#include "game/widgets/NewBug.h"

#include "core/log/Log.h"

namespace lv::game {

void NewBug::ShowNewBug(const std::string& bug) {
  Show(newBug, bugText, bug, "newBug");
}

void NewBug::ShowNewKey(const std::string& key) {
  Show(newKey, keyText, key, "newKey");
}

void NewBug::Show(const engine::Ref<engine::SceneObject>& banner,
                  const engine::Ref<engine::TextLabel>& label, const std::string& text,
                  const char* bannerName) {
  if (engine::TextLabel* shown = label.Get()) {
    shown->SetText(text);
  }
  engine::SceneObject* object = banner.Get();
  if (object == nullptr) {
    core::Log::Warning(std::string("NewBug: ") + bannerName + " is not set.");
    return;
  }
  object->SetActive(true);
  StartRoutine(HideLater(banner));
}

// The Ref is taken by value because the coroutine outlives the call; it is resolved after the
// wait, when the banner may be gone.
engine::Routine NewBug::HideLater(engine::Ref<engine::SceneObject> banner) {
  co_await engine::WaitSeconds{kShownSeconds};
  if (engine::SceneObject* object = banner.Get()) {
    object->SetActive(false);
  }
}

}  // namespace lv::game
