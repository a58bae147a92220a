/*
 * Turns key presses into calls on the plot manager, the buttons and the settings panel. OnFrame
 * carries out at most one action a frame, trying the settings keys first, then the keys that move
 * on, then the digits. What a key may do is decided by the plot screen's state, asked at the
 * moment of the press.
 */
#include "game/presentation/KeyboardControls.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "flow/presentation/PlotScreen.h"
#include "game/AudioManager.h"
#include "game/buttons/ContinueButton.h"
#include "game/buttons/OkButton.h"
#include "game/gallery/GalleryPanel.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so "back" does not match "backspace".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values, hence the cast to unsigned char.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool KeyboardControls::Pressed(std::string_view name) const {
  const auto& keys = GetInput().KeysPressed();
  return std::any_of(keys.begin(), keys.end(),
                     [name](const std::string& key) { return SameKey(key, name); });
}

void KeyboardControls::OnFrame() {
  // An open gallery or history takes the keys (its back key closes it).
  if (plotManager == nullptr || GalleryPanel::Current() != nullptr || plotManager->HistoryOpen()) {
    return;
  }
  if (Pressed("escape") || Pressed("back")) {
    ToggleSettings();
    return;
  }
  if (Pressed("space") || Pressed("return")) {
    MoveOn();
    return;
  }
  for (char digit = '1'; digit <= '5'; ++digit) {
    // The view spans just the one character, so it needs no terminator; '3' becomes option index
    // 2.
    if (Pressed(std::string_view(&digit, 1))) {
      plotManager->DragToOption(static_cast<std::size_t>(digit - '1'));
      return;
    }
  }
}

void KeyboardControls::MoveOn() {
  flow::PlotScreen* screen = plotManager->Screen();
  // Moving on in the middle of a number key's drag would change the screen under the travelling
  // token.
  if (screen == nullptr || plotManager->KeyDragRunning()) {
    return;
  }
  if (screen->CanEndCard()) {
    plotManager->EndLoop();
  } else if (screen->CanLeaveResult()) {
    plotManager->NewLoop();
  } else if (screen->CanAdvance() && continueButton != nullptr) {
    continueButton->Press();
  } else if (screen->CanOk() && okButton != nullptr) {
    okButton->Press();
  }
}

void KeyboardControls::ToggleSettings() {
  if (settingPanel == nullptr) {
    return;
  }
  // The settings panel does not open over the loop result, whose controls lead on.
  flow::PlotScreen* screen = plotManager->Screen();
  // Only opening is barred here; a panel that is already open can still be closed.
  if (!settingPanel->ActiveSelf() && screen != nullptr && screen->active.loopResult) {
    return;
  }
  settingPanel->SetActive(!settingPanel->ActiveSelf());
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
}

}  // namespace lv::game
