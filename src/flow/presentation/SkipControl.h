#pragma once

#include <cstdint>

namespace lv::data {
class ReadLines;
}

namespace lv::flow {

class PlotScreen;

// Skipping what was read: while on, it presses continue on plain dialogue lines the player has
// read in an earlier showing, each line still shown for a moment, and switches itself off at
// the first thing the player must see or do: a line not read before, any question or line the
// token can answer, a banner, the ending card, the settings panel, or nothing to continue.
// It only ever presses continue, so a skipped loop goes exactly as the same taps would.
//
// The presentation tells it what appears (NoteDialogueShown, NoteBanner) and calls Update every
// frame; the game's skip control and the desktop's held ctrl switch it on and off.
class SkipControl {
 public:
  enum class Stop : std::int32_t { None, NotRead, Question, Banner, EndCard, Settings, Waiting };

  SkipControl(PlotScreen& screen, data::ReadLines& readLines);

  // A dialogue line is on screen: notes whether it was read before and marks it read. Lines the
  // token can answer are not marked: only plain lines are ever passed over.
  void NoteDialogueShown();
  // A banner is shown: skipping stops there.
  void NoteBanner();

  void Start();
  void Cancel() { skipping_ = false; }
  bool Skipping() const { return skipping_; }
  // Why skipping stopped last (None while skipping or before the first stop).
  Stop LastStop() const { return lastStop_; }

  // Why the screen now cannot be passed over (None: it can).
  Stop Blocker() const;

  void SetLinesPerSecond(std::int32_t linesPerSecond);
  // How long a press may take to bring the next line (actions and animations between two lines)
  // before the skip gives up waiting.
  static constexpr float kLineWait = 3.0f;
  // Lets seconds pass. While skipping, presses continue once the line on screen has been shown
  // for a line's time, or stops at a blocker. True when it pressed continue.
  bool Update(float seconds);

 private:
  void StopAt(Stop stop);

  PlotScreen& screen_;
  data::ReadLines& readLines_;
  bool skipping_ = false;
  bool lineWasRead_ = false;
  bool bannerShown_ = false;
  // Continue was pressed and the next line has not shown yet.
  bool awaitingLine_ = false;
  float shownFor_ = 0.0f;
  float lineTime_ = 0.25f;
  Stop lastStop_ = Stop::None;
};

}  // namespace lv::flow
