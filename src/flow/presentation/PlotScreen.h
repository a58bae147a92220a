#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock/FrameClock.h"
#include "flow/IBanner.h"
#include "flow/IPlotPresentation.h"
#include "flow/presentation/IPlotScreenView.h"
#include "flow/presentation/LoopHistory.h"
#include "flow/presentation/LoopResult.h"
#include "flow/presentation/OptionLayout.h"
#include "plot/Choice.h"
#include "plot/PlotRunner.h"

namespace lv::flow {

class GameManager;

// The plot presentation of the game scene as state and rules, without drawing: which panels and
// controls are shown, their texts, the options on their slots, the progress flags, and how the
// player's controls turn into node ids for the runner. It owns the scene's PlotRunner.
//
// A presentation (the windowed game scene, the terminal player) keeps one PlotScreen per visit
// of the game scene, registers it with the game flow's locator, lets it handle the controls and
// draws or prints from its fields when its IPlotScreenView is told something changed. Tweens and
// timed animations are the view's business; the screen only says when they start.
class PlotScreen : public IPlotPresentation {
 public:
  // The five option slots in allChoices order (choice1, choice2, choice3, choice4, choice6).
  static constexpr std::size_t kSlotCount = OptionLayout::kSlotCount;

  // game and clock must outlive the screen; view may be replaced later (SetView).
  PlotScreen(GameManager& game, core::FrameClock& clock, IPlotScreenView* view = nullptr);
  ~PlotScreen() override;
  PlotScreen(const PlotScreen&) = delete;
  PlotScreen& operator=(const PlotScreen&) = delete;

  // nullptr: nobody is told (the screen runs undrawn).
  void SetView(IPlotScreenView* view) { view_ = ViewOrNone(view); }
  plot::PlotRunner& Runner() { return runner_; }
  const plot::PlotRunner& Runner() const { return runner_; }

  // ---- State (read by views; changed only through the operations below) ----
  // Progress of the current character's questioning.
  bool isObverseDone = false;
  bool isJudgeDone = false;
  bool isInObverse = false;
  bool isJudge = false;
  // Panels and controls: whether each scene object is active (a control inside an inactive
  // group is not reachable; see the Can… queries).
  struct Active {
    bool dialoguePanel = false;
    bool obversePanel = false;
    bool judgementPanel = false;
    bool judgementquestion = false;  // the judgement line label, revealed once, 1 s after
    bool optionnalChoices = false;
    std::array<bool, kSlotCount> slots{};
    // The group of the continue and OK controls: active when the scene starts, its controls not.
    bool defaultChoices = true;
    bool choice7 = false;  // continue
    bool choice8 = false;  // OK
    bool choice9 = false;  // continue
    bool EndCard = false;
    bool loopResult = false;
    bool settingPanel = false;
    bool character = false;
    bool syntxError = false;
    bool huifu = false;
    bool showPart2Hint = false;
  } active;
  // Texts, colour tags included.
  std::string dialogueText;
  // The speaker as the payload gives it (".char" suffix included).
  std::string nameText;
  std::string observequestion;
  std::string judgementquestion;
  std::array<std::string, kSlotCount> slotTexts;
  std::string EndTitle;
  std::string EndContent;
  LoopResult::Lines resultLines;
  // While an option is previewed the question plate shows its "change" sprite.
  bool questionPlateChanged = false;
  bool dialoguePanelUp = false;
  bool characterUp = false;
  float dangerFill = 0.0f;

  std::optional<std::string> nextNodeId;
  std::int32_t choiceCount = 0;
  plot::ChoiceList currentChoices;
  std::string originalChoiceTexts;
  std::string originalObserveText;
  std::string originalJudgeText;
  // What was said in this loop, for the history panel (cleared when a new loop starts).
  LoopHistory History;

  // ---- IPlotPresentation ----
  void StartEvent(const Event& eventData) override;
  void StartLoopEvent(const Event& eventData) override;
  void StartDailyEvent(const Event& eventData) override;
  void StartObverseEvent(const Event& eventData) { StartEvent(eventData); }
  void StartJudgeEvent(const Event& eventData) override;
  void StartHiddenJudgeEvent(const Event& eventData) override;
  void StartEndEvent(const Event& eventData) override;
  void InitObervePart() override;
  void InitJudgePart() override;
  void ShowJudgeResult(bool result) override;
  void ShowChangeJudgeAnimation(std::int32_t value) override;
  void ShowIncreaseDangerAnimation(float dangerLevel) override;
  void HideJudge() override;
  void PerformAction(plot::ActionType action) override;
  void ChangeCharacter(const SpriteHandle& sprite) override;
  void ChangeBackground(const SpriteHandle& sprite) override;
  IBanner* newBUG() override { return &newBugBanner_; }
  IBanner* newKEY() override { return &newKeyBanner_; }
  void EndLoop() override;

  // ---- The player's controls; each does nothing when it cannot be used now ----
  // Which controls can be used now (the same tests the game's buttons make).
  bool CanAdvance() const;
  bool CanOk() const;
  bool CanEndCard() const { return active.EndCard && !active.loopResult; }
  bool CanLeaveResult() const { return active.loopResult; }
  bool CanStop() const { return !active.EndCard && !active.loopResult; }
  // The options the drag token can be dropped on, in option order (at most five): shown on an
  // active slot and belonging to the line or question on screen.
  std::size_t DraggableOptionCount() const;

  // The continue control as tapped: its sound "ClickContinue", then Advance.
  void OnAdvanceClicked();
  // Sends nextNodeId (for a continue control that plays its own sound).
  void Advance();
  // The OK control: sends "noChange".
  void OnOkClicked();
  // The drag of the token, slot by slot (slots numbered as in OptionLayout). StartDrag saves the
  // text being answered (false, and nothing changes, when no drag can be made now); HoverSlot
  // tells which shown slot the token is over (nullopt or a hidden slot: none), previewing the
  // option or restoring the text when that changes; ReleaseDrag lets go, answering with the
  // option of the slot under the token, if any.
  bool StartDrag();
  void HoverSlot(std::optional<std::size_t> slot);
  void ReleaseDrag();
  bool IsDragging() const { return isDragging_; }
  std::optional<std::size_t> HoveredSlot() const { return hoveredChoice_; }
  // Which panel a drag answers: the first active of dialogue, observation, judgement.
  enum class DragPanel { None, Dialogue, Observe, Judge };
  DragPanel AnsweredPanel() const;
  // The number of slots shown now, which picks the row that maps slots to options.
  std::size_t ActiveSlotCount() const;
  // The option index shown on slot (GetChoiceIndex), or -1.
  int OptionOfSlot(std::size_t slot) const { return GetChoiceIndex(slot); }
  // The slot that shows option index, if it is shown.
  std::optional<std::size_t> SlotOfOption(std::size_t index) const;

  // Drags the token over option index (0-based, option order) and back without releasing.
  bool HoverOption(std::size_t index);
  // Drags the token onto option index and releases it there.
  bool PickOption(std::size_t index);
  // The loop result's "new loop" control.
  void NewLoop();
  // Abandons the loop: the ending "10".
  void StartStopEvent();
  void ShowPart2Hint() { active.showPart2Hint = true; }

  // The options of the line or question on screen as the slots show them, in option order.
  std::vector<std::string> ShownOptionTexts() const;
  // The name label's text: the speaker as people read it, without the ".char" suffix.
  std::string SpeakerLabel() const;

 private:
  class Banner : public IBanner {
   public:
    Banner(PlotScreen& screen, IPlotScreenView::Banner kind) : screen_(screen), kind_(kind) {}
    void PlayAnimation(const std::string& text) override;

   private:
    PlotScreen& screen_;
    IPlotScreenView::Banner kind_;
  };

  // Runner handlers.
  void HandleEndDialogue();
  void HandleShowPlotDialogue(const std::shared_ptr<plot::PlotDialoguePayload>& payload);
  void HandleShowObverseDialogue(const std::shared_ptr<plot::ObverseDialoguePayload>& payload);
  void HandleShowJudgeDialogue(const std::shared_ptr<plot::JudgeDialoguePayload>& payload);
  void HandleShowEndCard(const std::shared_ptr<plot::EndNodePayload>& payload);

  // Panels.
  void ShowDialoguePanel(const plot::PlotDialoguePayload& payload);
  void HideDialoguePanel() { active.dialoguePanel = false; }
  void MoveDialoguePanel(bool isHaut);
  void MoveCharAndBg(bool isHaut);
  void ShowDefaultChoices(bool isContinue);
  void HideContinueChoice();
  // The OK control and its group: after an ending card has hidden the group, a question that
  // comes before any plain line would otherwise offer no way on.
  void ShowOkChoice() {
    active.defaultChoices = true;
    active.choice8 = true;
  }
  void HideNoProblemChoice() { active.choice8 = false; }
  void InitializeObervePanel(const plot::ObverseDialoguePayload& payload);
  void ShowObservePanel(const plot::ObverseDialoguePayload& payload);
  void InitializeJudgePanel(const plot::JudgeDialoguePayload& payload);
  void ShowJudgePanel(const plot::JudgeDialoguePayload& payload);
  void ShowResult();

  // Options and the drag.
  void ShowOptionalChoices(const plot::ChoiceList& choices);
  void ClearChoicesPanel();
  void HideOptionnalChoices() { active.optionnalChoices = false; }
  // The question's options: entry 0 of HadBugs, or none.
  static plot::ChoiceList QuestionOptions(const plot::ChoiceTable& hadBugs);
  std::string* AnsweredText();
  bool CanDrag() const;
  void CheckChoiceHover(std::optional<std::size_t> slot);
  void EndDragging();
  int GetChoiceIndex(std::size_t slot) const;
  void SaveOriginalChoiceTexts();
  void RestoreOriginalChoiceTexts();
  void UpdateDialogueText(std::size_t slot);
  void ApplyRewrite(const std::string& replacement);

  // An entry point given no event: nothing starts and the player goes to the loop result.
  bool RefuseMissingEvent(const Event& eventData);
  void Sfx(const std::string& name);
  static IPlotScreenView* ViewOrNone(IPlotScreenView* view);

  GameManager& game_;
  core::FrameClock& clock_;
  IPlotScreenView* view_;  // never null
  plot::PlotRunner runner_;
  Banner newBugBanner_{*this, IPlotScreenView::Banner::Bug};
  Banner newKeyBanner_{*this, IPlotScreenView::Banner::Key};
  bool isDragging_ = false;
  std::optional<std::size_t> hoveredChoice_;
  std::vector<core::Callback<>::SubscriptionId> subscriptions_;
  // Cleared on destruction, so that scheduled work of a destroyed screen does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lv::flow
