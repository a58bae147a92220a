#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "flow/IMusicPlayer.h"
#include "flow/IPlotPresentationLocator.h"
#include "flow/ISpriteLookup.h"
#include "flow/presentation/IPlotScreenView.h"
#include "flow/presentation/PlotScreen.h"

namespace lv::story {

// The terminal's side of the game scene: it turns what the plot screen shows and plays into the
// JSON Lines objects of `loopverdict-story play --json`, stands in for the music player and the
// sprite lookup (a sprite is its name), and lets the game flow find the screen of the current
// visit of the game scene.
class TerminalPresentation : public flow::IPlotScreenView,
                             public flow::IMusicPlayer,
                             public flow::ISpriteLookup,
                             public flow::IPlotPresentationLocator {
 public:
  using Emit = std::function<void(core::Json)>;

  explicit TerminalPresentation(Emit emit) : emit_(std::move(emit)) {}

  // The screen of the game scene now loaded; nullptr while the menu is shown.
  void SetScreen(std::shared_ptr<flow::PlotScreen> screen) { screen_ = std::move(screen); }
  const std::shared_ptr<flow::PlotScreen>& Screen() const { return screen_; }

  // A new command begins: its first preview is shown even when it repeats the last one.
  void BeginCommand() { shownPreview_.reset(); }

  // The three question and line objects, as shown now.
  core::Json DialogueObject() const;
  core::Json QuestionObject(const char* kind, std::int32_t number, const std::string& text) const;

  // IPlotScreenView
  void OnDialogueShown() override;
  void OnObserveShown(std::int32_t number) override;
  void OnJudgeShown(std::int32_t number) override;
  void OnPreview(const std::string& text) override;
  void OnEndCardShown() override;
  void OnResultShown() override;
  void OnBanner(Banner banner, const std::string& text) override;
  void OnJudgeAnimation(bool breaks) override;
  void OnJudgeResult(bool result) override;
  void OnDanger(float fraction) override;
  void OnPortrait(const flow::SpriteHandle& sprite) override;
  void OnBackground(const flow::SpriteHandle& sprite) override;
  void OnShake() override;
  void PlaySFX(const std::string& name) override;
  void CrossFadeBGM(const std::string& name, float seconds) override;
  void StopBGM() override;

  // IMusicPlayer
  void PlayBGM(const std::string& name) override;

  // ISpriteLookup: portraits and backgrounds are shown by name.
  flow::SpriteHandle GetIcon(plot::ChangeTypes type, const std::string& iconName) override;
  static std::string SpriteName(const flow::SpriteHandle& sprite);

  // IPlotPresentationLocator
  std::shared_ptr<flow::IPlotPresentation> FindPlotManager() override { return screen_; }

 private:
  Emit emit_;
  std::shared_ptr<flow::PlotScreen> screen_;
  // The preview shown during this command: dropping the token on the option it previews shows
  // the same rewritten line, which the player sees once.
  std::optional<std::string> shownPreview_;
};

}  // namespace lv::story
