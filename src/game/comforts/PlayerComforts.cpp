#include "game/comforts/PlayerComforts.h"

#include <utility>

#include "engine/Engine.h"
#include "game/AudioManager.h"
#include "game/comforts/TextScaler.h"

namespace lv::game {

PlayerComforts::PlayerComforts(std::string userFolder)
    : userFolder_(std::move(userFolder)),
      readLines_(std::make_unique<data::ReadLines>(userFolder_)),
      settings_(std::make_unique<data::GameSettings>(userFolder_)) {
  // Read at once, so that whatever is built next (the menu, the game scene) sees them.
  readLines_->Load();
  settings_->Load();
}

void PlayerComforts::Place(engine::Engine& engine, const std::string& userFolder) {
  if (userFolder.empty()) {
    return;
  }
  engine::SceneObject* object = engine.CreateObject("PlayerComforts");
  object->AddComponent<PlayerComforts>(userFolder);
  object->AddComponent<TextScaler>();
}

void PlayerComforts::OnCreate() {
  if (!ClaimInstance(this)) {
    return;
  }
  // Kept here rather than where it is placed: an object kept alive while its scene is still
  // being built would miss the build's creation moments.
  GetEngine().KeepAlive(Object());
  Apply();
}

void PlayerComforts::OnDestroy() {
  if (Instance() == this) {
    SaveAll();
  }
}

void PlayerComforts::Apply() const {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetVolumes(settings_->Current.MusicVolume, settings_->Current.EffectsVolume);
  }
}

void PlayerComforts::ChangeSettings(const data::GameSettings::Values& values) {
  if (values == settings_->Current) {
    return;
  }
  settings_->Current = values;
  Apply();
  settingsUnsaved_ = !settings_->Save();
  SettingsChanged.Invoke();
}

void PlayerComforts::SaveReadLines() {
  readLines_->Save();
}

void PlayerComforts::SaveAll() {
  readLines_->Save();
  if (settingsUnsaved_) {
    settingsUnsaved_ = !settings_->Save();
  }
}

}  // namespace lv::game
