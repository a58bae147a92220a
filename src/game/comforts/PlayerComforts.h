#pragma once

// game/comforts: what makes the loops easier to play again: skipping lines already read, the
// history of the loop, and the player's settings (volumes, text size, skip speed) that last.
// PlayerComforts holds the read lines and the settings for the whole run, beside the saves; the
// game scene's pieces (skip control, history panel, settings controls) and the text scaler of
// each scene read and change them through it.
// Depends on: data/preferences, flow/presentation, engine; the game scene's PlotManager.

#include <memory>
#include <string>

#include "core/clock/Callback.h"
#include "data/preferences/GameSettings.h"
#include "data/preferences/ReadLines.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace lv::engine {
class Engine;
}

namespace lv::game {

// The read lines and the settings of the player, for the length of the run.
//
// Lives in the boot scene with the other managers. On creation it reads both files from the
// per-user folder and applies the settings (the audio manager's volumes); a change of settings
// is applied, saved at once and told to SettingsChanged. The read lines are saved when a loop
// ends, when the app goes to the background and on destruction (SaveAll).
class PlayerComforts : public engine::Component, public engine::SingleInstance<PlayerComforts> {
 public:
  explicit PlayerComforts(std::string userFolder);

  // Makes the run's comforts in the scene being built, kept alive across scene changes, with
  // the text scaler beside them; nothing without a per-user folder.
  static void Place(engine::Engine& engine, const std::string& userFolder);

  data::ReadLines& ReadLines() { return *readLines_; }
  const data::GameSettings::Values& Settings() const { return settings_->Current; }
  float TextScale() const { return settings_->TextScale(); }

  // Replaces the settings: applies, saves and tells SettingsChanged (nothing when unchanged).
  void ChangeSettings(const data::GameSettings::Values& values);
  // Writes what changed of the read lines, and the settings when their last write failed.
  void SaveAll();
  // Writes the read lines when they changed.
  void SaveReadLines();

  core::Callback<> SettingsChanged;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply() const;

  std::string userFolder_;
  std::unique_ptr<data::ReadLines> readLines_;
  std::unique_ptr<data::GameSettings> settings_;
  bool settingsUnsaved_ = false;
};

}  // namespace lv::game
