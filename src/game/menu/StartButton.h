#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace lv::game {

class ImageMoverGroup;

// The menu's start button: plays "StartGame", fades the music over to "DailyBgm" in two
// seconds, moves the menu images away and, animationDuration later, asks the boot manager to
// start the game. Only the first click counts until the menu is shown again, so that taps made
// while the images slide away do not start the game more than once.
class StartButton : public engine::Component {
 public:
  ImageMoverGroup* imageMoverGroup = nullptr;  // may be empty
  float animationDuration = 0.7f;

  // The UI button's click.
  void OnStartButtonClicked();
  bool Taken() const { return taken_; }

 protected:
  void OnActivate() override;

 private:
  engine::Routine StartAfterAnimation();

  bool taken_ = false;
};

}  // namespace lv::game
