/*
 * Stands in for the game's presentation and turns the calls made on it into lines of text that a
 * test can compare. Events, judge results, sprites and banner texts end up in one list, so their
 * order across all these kinds is kept. A locator hands the presentation to the code under test,
 * and the test reads or takes the list afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/IBanner.h"
#include "flow/IPlotPresentation.h"
#include "flow/IPlotPresentationLocator.h"
#include "plot/PlotUnit.h"
#include "plot/nodes/ActionNode.h"

namespace lv::flow {

// A presentation that only records what the game flow asks of it, one line per call
// ("StartDailyEvent li_intro", "ShowJudgeResult true", "newKEY 打个电话").
class FakePresentation : public IPlotPresentation {
 public:
  std::vector<std::string> Calls;

  // Empties the list while returning it, so the next check sees just the calls made since.
  std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

  void StartEvent(const Event& e) override { Record("StartEvent", e); }
  void StartLoopEvent(const Event& e) override { Record("StartLoopEvent", e); }
  void StartDailyEvent(const Event& e) override { Record("StartDailyEvent", e); }
  void StartJudgeEvent(const Event& e) override { Record("StartJudgeEvent", e); }
  void StartHiddenJudgeEvent(const Event& e) override { Record("StartHiddenJudgeEvent", e); }
  void StartEndEvent(const Event& e) override { Record("StartEndEvent", e); }
  void InitObervePart() override { Calls.push_back("InitObervePart"); }
  void InitJudgePart() override { Calls.push_back("InitJudgePart"); }
  void ShowJudgeResult(bool result) override {
    Calls.push_back(std::string("ShowJudgeResult ") + (result ? "true" : "false"));
  }
  void ShowChangeJudgeAnimation(std::int32_t value) override {
    Calls.push_back("ShowChangeJudgeAnimation " + std::to_string(value));
  }
  void ShowIncreaseDangerAnimation(float level) override {
    // The text form has six decimals, and the first three characters keep one of them for a level
    // below 10: 1.5 becomes "1.500000" and then "1.5".
    Calls.push_back("ShowIncreaseDangerAnimation " + std::to_string(level).substr(0, 3));
  }
  void HideJudge() override { Calls.push_back("HideJudge"); }
  void PerformAction(plot::ActionType action) override {
    // Actions are logged by their numeric value, so expected lines contain the number and not a
    // name.
    Calls.push_back("PerformAction " + std::to_string(static_cast<int>(action)));
  }
  void ChangeCharacter(const SpriteHandle& sprite) override { Sprite("ChangeCharacter", sprite); }
  void ChangeBackground(const SpriteHandle& sprite) override { Sprite("ChangeBackground", sprite); }
  // The banner stays owned by this object and is the same one on each call, so the pointer is
  // valid only as long as the presentation lives. Asking for it records nothing; a line appears
  // when an animation is played on it.
  IBanner* newBUG() override { return &bugBanner_; }
  IBanner* newKEY() override { return &keyBanner_; }
  void EndLoop() override { Calls.push_back("EndLoop"); }

 private:
  // Writes into its owner's list instead of one of its own, which keeps banner texts in order with
  // the other calls.
  class Banner : public IBanner {
   public:
    Banner(FakePresentation& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    void PlayAnimation(const std::string& text) override {
      owner_.Calls.push_back(name_ + " " + text);
    }

   private:
    FakePresentation& owner_;
    std::string name_;
  };

  // A missing event is logged as "null" and an event without an ID as "?", so neither stops the
  // recording.
  void Record(const char* what, const Event& e) {
    Calls.push_back(std::string(what) + " " + (e ? e->ID.value_or("?") : "null"));
  }
  // The handle's pointer is read as a std::string, so tests must pass handles that point to one,
  // holding the name to be logged. An empty handle gives "null".
  void Sprite(const char* what, const SpriteHandle& sprite) {
    Calls.push_back(std::string(what) + " " +
                    (sprite ? *static_cast<const std::string*>(sprite.get()) : "null"));
  }

  Banner bugBanner_{*this, "newBUG"};
  Banner keyBanner_{*this, "newKEY"};
};

// Hands out one presentation, as a loaded game scene does.
class FakeLocator : public IPlotPresentationLocator {
 public:
  // Set by the test. Until then the locator returns null, as if no presentation could be found.
  std::shared_ptr<IPlotPresentation> Presentation;
  std::shared_ptr<IPlotPresentation> FindPlotManager() override { return Presentation; }
};

}  // namespace lv::flow
