#include "flow/presentation/SkipControl.h"

#include <algorithm>

#include "data/preferences/ReadLines.h"
#include "flow/presentation/PlotScreen.h"

namespace lv::flow {

SkipControl::SkipControl(PlotScreen& screen, data::ReadLines& readLines)
    : screen_(screen), readLines_(readLines) {}

void SkipControl::NoteDialogueShown() {
  shownFor_ = 0.0f;
  lineWasRead_ = false;
  awaitingLine_ = false;
  const auto& event = screen_.Runner().CurrentEvent();
  const auto& node = screen_.Runner().currentNodeId();
  if (!event || !event->ID || !node || screen_.DraggableOptionCount() > 0) {
    return;
  }
  lineWasRead_ = !readLines_.Add(*event->ID, *node);
}

void SkipControl::NoteBanner() {
  bannerShown_ = true;
  if (skipping_) {
    StopAt(Stop::Banner);
  }
}

void SkipControl::Start() {
  // A banner that stopped the last skip is behind the player now.
  bannerShown_ = false;
  awaitingLine_ = false;
  skipping_ = true;
  lastStop_ = Stop::None;
}

SkipControl::Stop SkipControl::Blocker() const {
  const PlotScreen::Active& active = screen_.active;
  if (active.settingPanel) {
    return Stop::Settings;
  }
  if (active.EndCard) {
    return Stop::EndCard;
  }
  // A question's own answer line, shown under the answered question, is a plain line.
  if (screen_.DraggableOptionCount() > 0 || screen_.CanOk()) {
    return Stop::Question;
  }
  if (bannerShown_) {
    return Stop::Banner;
  }
  if (!screen_.CanAdvance()) {
    return Stop::Waiting;
  }
  if (!lineWasRead_) {
    return Stop::NotRead;
  }
  return Stop::None;
}

void SkipControl::SetLinesPerSecond(std::int32_t linesPerSecond) {
  lineTime_ = 1.0f / static_cast<float>(std::clamp(linesPerSecond, 1, 60));
}

bool SkipControl::Update(float seconds) {
  shownFor_ += seconds;
  if (!skipping_) {
    return false;
  }
  Stop blocker = Blocker();
  if (awaitingLine_ && (blocker == Stop::NotRead || blocker == Stop::Waiting)) {
    // The press is on its way to the next line: an action or an animation may stand between
    // the two, with the line before still on screen. Only a wait that never ends stops here.
    if (shownFor_ < kLineWait) {
      return false;
    }
    blocker = Stop::Waiting;
  }
  if (blocker != Stop::None) {
    StopAt(blocker);
    return false;
  }
  if (shownFor_ < lineTime_) {
    return false;
  }
  // Not read as of this showing: the next line must prove itself read again.
  lineWasRead_ = false;
  awaitingLine_ = true;
  shownFor_ = 0.0f;
  screen_.OnAdvanceClicked();
  return true;
}

void SkipControl::StopAt(Stop stop) {
  skipping_ = false;
  lastStop_ = stop;
}

}  // namespace lv::flow
