/*
 * Keeps the on-screen state of a running event and turns player input into the next step of the
 * story. A Start method prepares the flags and hands the event to runner_, whose callbacks fill
 * the text fields, the active flags and currentChoices and then notify view_. Input goes back
 * through runner_.OnClickNext, from the continue control, the OK control or a released drag. When
 * the event ends, GameManager::RunState is called on the next frame. The active flags decide which
 * controls respond and which panel's text a drag edits, so a change to them also changes what
 * input does.
 */
#include "flow/presentation/PlotScreen.h"

#include <string_view>

#include "core/log/Log.h"
#include "data/Character.h"
#include "flow/GameManager.h"
#include "flow/SpeakerName.h"
#include "flow/presentation/QuestionMarkup.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/IfNode.h"
#include "plot/nodes/NavigateNode.h"

namespace lv::flow {

namespace {

// The view of a screen that nobody draws: every moment is ignored.
IPlotScreenView& NoView() {
  // One instance serves every screen without a view, so the other methods can call view_ without a
  // null test.
  static IPlotScreenView none;
  return none;
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

std::string WordsText(const std::vector<std::string>& words) {
  std::string text = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i == 0 ? "" : ", ") + words[i];
  }
  return text + "]";
}

}  // namespace

PlotScreen::PlotScreen(GameManager& game, core::FrameClock& clock, IPlotScreenView* view)
    : game_(game), clock_(clock), view_(ViewOrNone(view)), runner_(game) {
  // The order of these subscriptions matters: the destructor unsubscribes by position, with
  // OnDialogueEnd at index 0 and OnShowLoopEnd at index 4.
  subscriptions_.push_back(runner_.OnDialogueEnd.Subscribe([this] { HandleEndDialogue(); }));
  subscriptions_.push_back(runner_.OnShowObverseDialogue.Subscribe(
      [this](std::shared_ptr<plot::ObverseDialoguePayload> p) { HandleShowObverseDialogue(p); }));
  subscriptions_.push_back(runner_.OnShowJudgeDialogue.Subscribe(
      [this](std::shared_ptr<plot::JudgeDialoguePayload> p) { HandleShowJudgeDialogue(p); }));
  subscriptions_.push_back(runner_.OnShowPlotDialogue.Subscribe(
      [this](std::shared_ptr<plot::PlotDialoguePayload> p) { HandleShowPlotDialogue(p); }));
  subscriptions_.push_back(runner_.OnShowLoopEnd.Subscribe(
      [this](std::shared_ptr<plot::EndNodePayload> p) { HandleShowEndCard(p); }));
}

IPlotScreenView* PlotScreen::ViewOrNone(IPlotScreenView* view) {
  return view != nullptr ? view : &NoView();
}

std::string PlotScreen::SpeakerLabel() const {
  return SpeakerName::ForLabel(nameText);
}

// Callbacks left with the frame clock hold only a weak reference to alive_, so one that fires
// after the screen is gone finds it expired and does not touch this. The runner's handlers capture
// this without such a check and are therefore taken off here.
PlotScreen::~PlotScreen() {
  *alive_ = false;
  runner_.OnDialogueEnd.Unsubscribe(subscriptions_[0]);
  runner_.OnShowObverseDialogue.Unsubscribe(subscriptions_[1]);
  runner_.OnShowJudgeDialogue.Unsubscribe(subscriptions_[2]);
  runner_.OnShowPlotDialogue.Unsubscribe(subscriptions_[3]);
  runner_.OnShowLoopEnd.Unsubscribe(subscriptions_[4]);
}

void PlotScreen::Sfx(const std::string& name) {
  view_->PlaySFX(name);
}

// ---------------------------------------------------------------------------------------------
// Entry points

bool PlotScreen::RefuseMissingEvent(const Event& eventData) {
  if (eventData) {
    return false;
  }
  core::Log::Warning("没有可播放的事件，直接显示轮回结果");
  EndLoop();
  return true;
}

// The common last step of the other Start methods, which set their flags before calling it. The
// null test must stay first because the log line dereferences the event.
void PlotScreen::StartEvent(const Event& eventData) {
  if (RefuseMissingEvent(eventData)) {
    return;
  }
  core::Log::Info("Starting event: " + eventData->ID.value_or("") +
                  "obverse,judge: " + TrueFalse(isObverseDone) + TrueFalse(isJudgeDone));
  runner_.StartEvent(eventData);
}

void PlotScreen::StartLoopEvent(const Event& eventData) {
  isObverseDone = false;
  isJudgeDone = false;
  StartEvent(eventData);
}

void PlotScreen::StartDailyEvent(const Event& eventData) {
  HideJudge();
  isObverseDone = false;
  isJudgeDone = false;
  isInObverse = false;
  isJudge = false;
  StartEvent(eventData);
}

void PlotScreen::StartJudgeEvent(const Event& eventData) {
  // AnsweredPanel tests the observation panel before the judgement panel; with both up, a drag
  // would edit the observation text.
  active.obversePanel = false;
  active.judgementPanel = true;
  if (eventData) {
    // The event's ID fills the judgement text until ShowJudgePanel writes the real question over
    // it.
    judgementquestion = eventData->ID.value_or("");
  }
  StartEvent(eventData);
}

void PlotScreen::StartHiddenJudgeEvent(const Event& eventData) {
  view_->CrossFadeBGM("BossBgm", 2.0f);
  StartEvent(eventData);
}

void PlotScreen::StartEndEvent(const Event& eventData) {
  isObverseDone = false;
  isJudgeDone = false;
  isInObverse = false;
  isJudge = false;
  view_->StopBGM();
  active.optionnalChoices = false;
  HideJudge();
  active.judgementPanel = false;
  StartEvent(eventData);
}

void PlotScreen::InitObervePart() {
  view_->CrossFadeBGM("SusBgm", 1.0f);
  view_->OnIntro(false);
  // The two flags exclude each other. HandleShowPlotDialogue hides the option group on a line
  // without options only when both are false.
  isInObverse = true;
  isJudge = false;
}

void PlotScreen::InitJudgePart() {
  core::Log::Info("InitJudgePart called");
  view_->CrossFadeBGM("JudgeBgm", 1.0f);
  view_->OnIntro(true);
  isInObverse = false;
  isJudge = true;
}

void PlotScreen::ShowJudgeResult(bool result) {
  core::Log::Info(result ? "ShowJudgeResult: correct" : "ShowJudgeResult: incorrect");
  (result ? active.syntxError : active.huifu) = true;
  view_->OnJudgeResult(result);
}

void PlotScreen::ShowChangeJudgeAnimation(std::int32_t value) {
  if (value != 0 && value != 1) {
    return;
  }
  Sfx(value == 1 ? "Break" : "Error");
  // A judgement that stands drops the changed mark; for 1 the mark stays as the last drag left it.
  if (value == 0) {
    questionPlateChanged = false;
  }
  view_->OnJudgeAnimation(value == 1);
}

void PlotScreen::ShowIncreaseDangerAnimation(float dangerLevel) {
  dangerFill = dangerLevel;
  view_->OnDanger(dangerLevel);
}

void PlotScreen::HideJudge() {
  active.judgementPanel = false;
}

void PlotScreen::PerformAction(plot::ActionType action) {
  // Other actions have no effect on this screen and are ignored without a message.
  if (action == plot::ActionType::Vibrate) {
    view_->OnShake();
  }
}

void PlotScreen::ChangeCharacter(const SpriteHandle& sprite) {
  // Raised before the null test, so the portrait counts as shown even when the sprite is missing.
  active.character = true;
  if (!sprite) {
    // The portrait flip refuses a missing sprite: the portrait stays as it was.
    core::Log::Warning("c sprite is null!");
    return;
  }
  view_->OnPortrait(sprite);
}

void PlotScreen::ChangeBackground(const SpriteHandle& sprite) {
  // Unlike in ChangeCharacter, a null sprite is only logged here and still reaches the view, which
  // has to cope with it.
  if (!sprite) {
    core::Log::Warning("Background sprite is null!");
  }
  view_->OnBackground(sprite);
}

void PlotScreen::Banner::PlayAnimation(const std::string& text) {
  screen_.view_->OnBanner(kind_, text);
}

// ---------------------------------------------------------------------------------------------
// Runner handlers

void PlotScreen::HandleEndDialogue() {
  std::weak_ptr<bool> alive = alive_;
  // Waiting a frame keeps RunState out of the runner's own end-of-dialogue notification, which is
  // still on the call stack here.
  clock_.CallNextFrame([this, alive] {
    if (!alive.expired()) {
      game_.RunState();
    }
  });
}

void PlotScreen::HandleShowPlotDialogue(const std::shared_ptr<plot::PlotDialoguePayload>& payload) {
  if (!payload) {
    return;
  }
  if (game_.currentCharacter) {
    core::Log::Info("numbuging" +
                    std::to_string(game_.GetVarValue("NumfindBug", plot::VarType::Chracter)));
  }
  const std::string text = payload->Text.value_or("");
  core::Log::Info("Handling plot dialogue payload with text: " + text +
                  std::to_string(payload->Choices.size()));
  dialogueText = text;
  // If a new line arrives during a drag, the release then restores this text and not the previous
  // line's.
  originalChoiceTexts = text;
  nameText = payload->Speaker.value_or("");
  nextNodeId = payload->NextNodeId;
  choiceCount = static_cast<std::int32_t>(payload->Choices.size());
  currentChoices = payload->Choices;
  ShowDialoguePanel(*payload);
  if (choiceCount <= 0) {
    // During questioning the option group stays up with its slots cleared; outside it the whole
    // group goes away.
    if (active.optionnalChoices) {
      core::Log::Info("Hiding optional choices as there are no choices.aaaa");
      ClearChoicesPanel();
      if (!isInObverse && !isJudge) {
        HideOptionnalChoices();
      }
    }
    ShowDefaultChoices(true);
  } else {
    // With options on the line the continue controls are withheld, so CanAdvance is false and the
    // player has to drop an option to go on.
    ShowDefaultChoices(false);
    ShowOptionalChoices(payload->Choices);
  }
  if (active.choice8) {
    HideNoProblemChoice();
  }
  // An unfinished questioning whose panel is up keeps the option group raised even on a line
  // without options. All slots may then be empty: CanDrag is true while DraggableOptionCount is 0.
  if (((!isJudgeDone && active.judgementPanel) || (!isObverseDone && active.obversePanel)) &&
      !active.optionnalChoices) {
    active.optionnalChoices = true;
  }
  view_->OnDialogueShown();
}

void PlotScreen::HandleShowObverseDialogue(
    const std::shared_ptr<plot::ObverseDialoguePayload>& payload) {
  if (!payload) {
    return;
  }
  if (active.dialoguePanel) {
    HideDialoguePanel();
  }
  core::Log::Info("Handling obverse dialogue payload with text: " + payload->Text.value_or("") +
                  std::to_string(payload->QuestionNumber) + WordsText(payload->WordsToReplace));
  // Numbers of 0 or below open the observation part and skip the completion test; positive numbers
  // continue it.
  if (payload->QuestionNumber <= 0) {
    InitializeObervePanel(*payload);
  } else {
    // With three observation events, number 3 sets the flag and number 2 does not. It is set when
    // the last question is shown, before the player has answered it.
    if (game_.currentCharacter &&
        payload->QuestionNumber >=
            static_cast<std::int32_t>(game_.currentCharacter->ObserveEventIds.size())) {
      isObverseDone = true;
    }
    ShowObservePanel(*payload);
  }
  view_->OnObserveShown(payload->QuestionNumber);
}

void PlotScreen::HandleShowJudgeDialogue(
    const std::shared_ptr<plot::JudgeDialoguePayload>& payload) {
  if (!payload) {
    return;
  }
  // ShowJudgePanel does not lower the dialogue panel itself, and AnsweredPanel prefers that panel,
  // so a drag would otherwise edit the dialogue line and not the question.
  if (active.dialoguePanel) {
    HideDialoguePanel();
  }
  if (payload->JudgeNumber <= 0) {
    InitializeJudgePanel(*payload);
  } else {
    // The same test as for observations, against the number of all judgement events: with two of
    // them, number 2 completes the part.
    if (game_.currentCharacter &&
        payload->JudgeNumber >=
            static_cast<std::int32_t>(game_.currentCharacter->GetAllJudgeEventIds().size())) {
      isJudgeDone = true;
    }
    ShowJudgePanel(*payload);
  }
  view_->OnJudgeShown(payload->JudgeNumber);
}

void PlotScreen::HandleShowEndCard(const std::shared_ptr<plot::EndNodePayload>& payload) {
  if (active.dialoguePanel) {
    HideDialoguePanel();
  }
  // With these flags down CanAdvance, CanOk and CanDrag all refuse, so the story cannot be
  // advanced from behind the card.
  active.obversePanel = false;
  active.judgementPanel = false;
  active.optionnalChoices = false;
  active.defaultChoices = false;
  EndTitle = payload ? payload->Endtitle.value_or("") : "";
  EndContent = payload ? payload->Enddescription.value_or("") : "";
  active.EndCard = true;
  // Recorded when the card appears, and so before EndLoop, where LoopResult::Show starts the save.
  game_.RecordEnding(runner_.CurrentEvent());
  view_->OnEndCardShown();
}

// ---------------------------------------------------------------------------------------------
// Panels

void PlotScreen::ShowDialoguePanel(const plot::PlotDialoguePayload& payload) {
  core::Log::Info("Showing dialogue panel.");
  active.dialoguePanel = true;
  // The panel stands up when the line has options or when either question panel is open, and down
  // otherwise; the else branch covers the judgement panel.
  if (!payload.Choices.empty() || active.obversePanel) {
    MoveDialoguePanel(true);
  } else {
    MoveDialoguePanel(active.judgementPanel);
  }
}

void PlotScreen::MoveDialoguePanel(bool isHaut) {
  core::Log::Info(std::string("Moving dialogue panel. isHaut: ") + TrueFalse(isHaut));
  // The sound is asked for on every raise, even when dialoguePanelUp was already true.
  if (isHaut) {
    Sfx("PanelMove");
  }
  dialoguePanelUp = isHaut;
  view_->OnDialoguePanelMoved(isHaut);
  MoveCharAndBg(isHaut);
}

void PlotScreen::MoveCharAndBg(bool isHaut) {
  characterUp = isHaut;
  view_->OnCharacterMoved(isHaut);
}

// defaultChoices goes up in both cases because CanAdvance and CanOk both need it. isContinue
// decides only choice7 and choice9, which change together.
void PlotScreen::ShowDefaultChoices(bool isContinue) {
  active.defaultChoices = true;
  active.choice7 = isContinue;
  active.choice9 = isContinue;
}

void PlotScreen::HideContinueChoice() {
  active.choice7 = false;
  active.choice9 = false;
}

// The opening question raises the option group here because ShowObservePanel returns early,
// without raising it, when there are no words to replace.
void PlotScreen::InitializeObervePanel(const plot::ObverseDialoguePayload& payload) {
  MoveCharAndBg(true);
  active.obversePanel = true;
  active.optionnalChoices = true;
  ClearChoicesPanel();
  ShowObservePanel(payload);
}

void PlotScreen::ShowObservePanel(const plot::ObverseDialoguePayload& payload) {
  active.dialoguePanel = false;
  active.obversePanel = true;
  // CanAdvance needs choice7 and choice9, so a question cannot be skipped with the continue
  // control.
  HideContinueChoice();
  ShowOkChoice();
  const std::string text = payload.Text.value_or("");
  // A question without replaceable words stays unmarked. Its options are emptied as well, so none
  // from the previous line can be picked.
  if (payload.WordsToReplace.empty()) {
    observequestion = text;
    currentChoices.clear();
    ClearChoicesPanel();
    return;
  }
  // This marked text is what UpdateDialogueText and ApplyRewrite later pass to
  // QuestionMarkup::Rewrite.
  observequestion = QuestionMarkup::MarkFirstWord(text, payload.WordsToReplace);
  currentChoices = QuestionOptions(payload.HadBugs);
  ShowOptionalChoices(currentChoices);
}

void PlotScreen::InitializeJudgePanel(const plot::JudgeDialoguePayload& payload) {
  MoveCharAndBg(true);
  active.judgementPanel = true;
  ShowJudgePanel(payload);
}

void PlotScreen::ShowJudgePanel(const plot::JudgeDialoguePayload& payload) {
  active.judgementPanel = true;
  // The judgement line label appears a second after the judgement begins, and stays.
  std::weak_ptr<bool> alive = alive_;
  // The flag in active is separate from the text field of the same name, which is filled at once
  // below. Every judgement question schedules this again; a repeat only sets true once more.
  clock_.CallAfterSeconds(1.0, [this, alive] {
    if (!alive.expired()) {
      active.judgementquestion = true;
    }
  });
  HideContinueChoice();
  ShowOkChoice();
  const std::string text = payload.Text.value_or("");
  if (payload.WordsToReplace.empty()) {
    judgementquestion = text;
    ClearChoicesPanel();
    currentChoices.clear();
    return;
  }
  judgementquestion = QuestionMarkup::MarkFirstWord(text, payload.WordsToReplace);
  currentChoices = QuestionOptions(payload.HadBugs);
  core::Log::Info(std::to_string(currentChoices.size()));
  ShowOptionalChoices(currentChoices);
}

// Only the entry under key 0 is read; when it is absent the result is an empty list and the
// question shows no option slots.
plot::ChoiceList PlotScreen::QuestionOptions(const plot::ChoiceTable& hadBugs) {
  const plot::ChoiceList* options = hadBugs.Find(0);
  return options != nullptr ? *options : plot::ChoiceList{};
}

// ---------------------------------------------------------------------------------------------
// Ending card and loop result

void PlotScreen::EndLoop() {
  active.EndCard = false;
  ShowResult();
  active.loopResult = true;
}

void PlotScreen::ShowResult() {
  // Every call raises the player's loop number, so this must run once per finished loop and not
  // again just to redraw the panel.
  resultLines = LoopResult::Show(game_);
  active.loopResult = true;
  view_->OnResultShown();
}

void PlotScreen::NewLoop() {
  if (!CanLeaveResult()) {
    return;
  }
  // Lowered before the new loop starts, since CanAdvance, CanOk and CanDrag refuse input while the
  // result is up.
  active.loopResult = false;
  game_.StartNewLoop();
}

void PlotScreen::StartStopEvent() {
  // The controls also refuse input while the settings are open, so the ending could not be played
  // through if they stayed up.
  active.settingPanel = false;
  Event ending = game_.GetSpecificEvent("10", plot::NavigateType::EndLoopEvent);
  if (!ending) {
    core::Log::Warning("找不到结局事件：10，直接显示轮回结果");
  }
  // Also without the event: the ending's own steps (music, option group, judgement panel,
  // progress flags) close the abandoned questioning before the loop result shows.
  StartEndEvent(ending);
}

// ---------------------------------------------------------------------------------------------
// Continue and OK controls

bool PlotScreen::CanAdvance() const {
  return active.defaultChoices && active.choice7 && active.choice9 && !active.settingPanel &&
         !active.loopResult;
}

bool PlotScreen::CanOk() const {
  return active.defaultChoices && active.choice8 && !active.settingPanel && !active.loopResult;
}

void PlotScreen::OnAdvanceClicked() {
  if (!CanAdvance()) {
    return;
  }
  Sfx("ClickContinue");
  Advance();
}

// The soundless form of the continue click. It checks CanAdvance itself, so it can also be called
// directly; otherwise a stale nextNodeId could be followed.
void PlotScreen::Advance() {
  if (CanAdvance()) {
    runner_.OnClickNext(nextNodeId);
  }
}

void PlotScreen::OnOkClicked() {
  if (!CanOk()) {
    return;
  }
  // A fixed word goes where Advance passes nextNodeId, so the runner can tell an answer kept as
  // written from an ordinary step.
  runner_.OnClickNext(std::string("noChange"));
}

// ---------------------------------------------------------------------------------------------
// Options and the drag token

void PlotScreen::ShowOptionalChoices(const plot::ChoiceList& choices) {
  active.optionnalChoices = true;
  // Clearing first keeps slots of an earlier, longer row from staying active beside the new ones.
  ClearChoicesPanel();
  // Three options use slots 1, 3 and 4, so option 0 appears on slot 1. Seven options fill five
  // slots and the last two are not shown. The row is never longer than choices, which keeps
  // choices[i] in range.
  const std::vector<std::size_t> slots = OptionLayout::SlotsFor(choices.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    active.slots[slots[i]] = true;
    slotTexts[slots[i]] = choices[i] ? choices[i]->text.value_or("") : "";
  }
}

void PlotScreen::ClearChoicesPanel() {
  // Only the flags are cleared; slotTexts keeps old text, so a slot's text counts only while the
  // slot is active.
  active.slots.fill(false);
}

std::vector<std::string> PlotScreen::ShownOptionTexts() const {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < DraggableOptionCount(); ++i) {
    // The dereference holds because DraggableOptionCount counted only indexes for which
    // SlotOfOption gives a slot.
    texts.push_back(slotTexts[*SlotOfOption(i)]);
  }
  return texts;
}

bool PlotScreen::CanDrag() const {
  return active.optionnalChoices && !active.settingPanel && !active.loopResult && !active.EndCard;
}

std::size_t PlotScreen::DraggableOptionCount() const {
  if (!CanDrag()) {
    return 0;
  }
  // A slot left active without an option of the line on screen selects nothing.
  std::size_t count = 0;
  // Counting stops at the shorter of the two lists: two options with three active slots give 2,
  // seven options on five slots give 5.
  while (count < currentChoices.size() && SlotOfOption(count)) {
    ++count;
  }
  return count;
}

std::size_t PlotScreen::ActiveSlotCount() const {
  std::size_t count = 0;
  for (bool shown : active.slots) {
    count += shown ? 1 : 0;
  }
  return count;
}

std::optional<std::size_t> PlotScreen::SlotOfOption(std::size_t index) const {
  const std::vector<std::size_t> row = OptionLayout::SlotsFor(ActiveSlotCount());
  // The row is worked out from the number of active slots alone, so the slot itself is tested too.
  // With only slots 0 and 1 active the row would be {3, 4}, and slot 3 is not active, so there is
  // no result.
  if (index >= row.size() || !active.slots[row[index]]) {
    return std::nullopt;
  }
  return row[index];
}

bool PlotScreen::HoverOption(std::size_t index) {
  const std::optional<std::size_t> slot = CanDrag() ? SlotOfOption(index) : std::nullopt;
  if (!slot || !StartDrag()) {
    return false;
  }
  HoverSlot(slot);
  // Leaving the slot before the release restores the text, so the view receives the preview but no
  // answer is given.
  HoverSlot(std::nullopt);
  ReleaseDrag();
  return true;
}

bool PlotScreen::PickOption(std::size_t index) {
  const std::optional<std::size_t> slot = CanDrag() ? SlotOfOption(index) : std::nullopt;
  if (!slot || !StartDrag()) {
    return false;
  }
  // The token is still over the slot at the release, so EndDragging takes the option as the
  // answer.
  HoverSlot(slot);
  ReleaseDrag();
  return true;
}

bool PlotScreen::StartDrag() {
  if (!CanDrag()) {
    return false;
  }
  // A drag taken up afresh first puts back the preview of the one under way, so the saved text
  // is never a preview.
  CheckChoiceHover(std::nullopt);
  isDragging_ = true;
  SaveOriginalChoiceTexts();
  return true;
}

void PlotScreen::HoverSlot(std::optional<std::size_t> slot) {
  if (!isDragging_) {
    return;
  }
  // Only a shown slot can be under the token.
  if (slot && (*slot >= kSlotCount || !active.slots[*slot])) {
    slot.reset();
  }
  CheckChoiceHover(slot);
}

void PlotScreen::ReleaseDrag() {
  if (isDragging_) {
    EndDragging();
  }
}

void PlotScreen::CheckChoiceHover(std::optional<std::size_t> slot) {
  // Repeated reports of the same slot cause no second preview or hover sound. Moving straight from
  // one slot to another does not restore the text in between, so QuestionMarkup::Rewrite must
  // accept text it has already rewritten.
  if (slot == hoveredChoice_) {
    return;
  }
  if (slot) {
    UpdateDialogueText(*slot);
    Sfx("Hover");
  } else {
    RestoreOriginalChoiceTexts();
  }
  hoveredChoice_ = slot;
}

void PlotScreen::EndDragging() {
  // Both values are copied out first because OnClickNext below can lead to a new line that
  // replaces currentChoices.
  std::optional<std::string> next;
  std::string replacement;
  if (hoveredChoice_) {
    const int i = GetChoiceIndex(*hoveredChoice_);
    // A null option or an index outside the list leaves both values empty, and the drop then acts
    // like a release over no slot.
    if (i >= 0 && static_cast<std::size_t>(i) < currentChoices.size() && currentChoices[i]) {
      next = currentChoices[i]->nextNodeId;
      replacement = currentChoices[i]->replaceText.value_or("");
    }
  }
  // The preview is undone before the rewrite is applied, so the final text is built from the saved
  // one and not from a preview.
  RestoreOriginalChoiceTexts();
  hoveredChoice_.reset();
  // The drag state is closed before the runner moves on, so whatever it shows next does not meet a
  // drag still under way.
  isDragging_ = false;
  if (!replacement.empty()) {
    ApplyRewrite(replacement);
  }
  // An option with a replacement but no next node changes the text and leaves the line on screen,
  // where another option can still be dropped.
  if (next && !next->empty()) {
    Sfx("Flip");
    runner_.OnClickNext(next);
  }
}

// The inverse of SlotOfOption: with slots 1, 3 and 4 active, slot 4 gives option 2. It depends on
// the current flags, so it has to be called before the slots change.
int PlotScreen::GetChoiceIndex(std::size_t slot) const {
  return OptionLayout::GetChoiceIndex(slot, ActiveSlotCount());
}

// The order is a priority, since panels can be up together: a plain line shown during questioning
// raises the dialogue panel without lowering the question panel, and the drag then belongs to the
// line.
PlotScreen::DragPanel PlotScreen::AnsweredPanel() const {
  if (active.dialoguePanel) {
    return DragPanel::Dialogue;
  }
  if (active.obversePanel) {
    return DragPanel::Observe;
  }
  if (active.judgementPanel) {
    return DragPanel::Judge;
  }
  return DragPanel::None;
}

// Gives the field itself, so callers edit the text in place. It is null when no panel is up, which
// is why callers rule out DragPanel::None before dereferencing.
std::string* PlotScreen::AnsweredText() {
  switch (AnsweredPanel()) {
    case DragPanel::Dialogue:
      return &dialogueText;
    case DragPanel::Observe:
      return &observequestion;
    case DragPanel::Judge:
      return &judgementquestion;
    case DragPanel::None:
      break;
  }
  return nullptr;
}

// Each panel has its own saved copy. This switch and the one in RestoreOriginalChoiceTexts must
// pair the same fields, or a release would put one panel's text into another.
void PlotScreen::SaveOriginalChoiceTexts() {
  switch (AnsweredPanel()) {
    case DragPanel::Dialogue:
      originalChoiceTexts = dialogueText;
      break;
    case DragPanel::Observe:
      originalObserveText = observequestion;
      break;
    case DragPanel::Judge:
      originalJudgeText = judgementquestion;
      break;
    case DragPanel::None:
      break;
  }
}

void PlotScreen::RestoreOriginalChoiceTexts() {
  switch (AnsweredPanel()) {
    case DragPanel::Dialogue:
      dialogueText = originalChoiceTexts;
      break;
    case DragPanel::Observe:
      questionPlateChanged = false;
      observequestion = originalObserveText;
      break;
    case DragPanel::Judge:
      questionPlateChanged = false;
      judgementquestion = originalJudgeText;
      break;
    case DragPanel::None:
      break;
  }
}

void PlotScreen::UpdateDialogueText(std::size_t slot) {
  const int i = GetChoiceIndex(slot);
  if (i < 0 || static_cast<std::size_t>(i) >= currentChoices.size() || !currentChoices[i]) {
    return;
  }
  const std::string replacement = currentChoices[i]->replaceText.value_or("");
  const DragPanel panel = AnsweredPanel();
  if (panel == DragPanel::None) {
    return;
  }
  // A dialogue line is replaced whole, so an option without a replacement previews as empty text.
  // For a question, the current text goes into the rewrite as well.
  if (panel == DragPanel::Dialogue) {
    dialogueText = replacement;
  } else {
    questionPlateChanged = true;
    std::string& text = panel == DragPanel::Observe ? observequestion : judgementquestion;
    text = QuestionMarkup::Rewrite(text, replacement);
  }
  view_->OnPreview(*AnsweredText());
}

// Makes the chosen option's text lasting. The saved copies are not touched here; the next
// StartDrag stores the rewritten text as the new original, so later previews return to it.
void PlotScreen::ApplyRewrite(const std::string& replacement) {
  const DragPanel panel = AnsweredPanel();
  if (panel == DragPanel::None) {
    return;
  }
  std::string& text = *AnsweredText();
  text = panel == DragPanel::Dialogue ? replacement : QuestionMarkup::Rewrite(text, replacement);
  view_->OnPreview(text);
}

}  // namespace lv::flow
