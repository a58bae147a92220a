/*
 * Mirrors a PlotScreen's state onto scene objects and feeds the player's drag back into it.
 * OnCreate makes the screen with this object as its view; the screen reports events through the
 * On... methods, while Sync copies its flags, texts and plates in each late frame and right after
 * changes that should show at once. Touch, mouse and number keys share one drag, StartDragging,
 * UpdateDragging and EndDragging, and are told apart by controllingFingerId. This code finds the
 * slot under the token and reports it with HoverSlot; what a release means is left to the screen.
 */
#include "game/presentation/PlotManager.h"

#include <algorithm>

#include "core/log/Log.h"
#include "data/Player.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"
#include "game/AtlasSpriteLookup.h"
#include "game/AudioManager.h"
#include "game/widgets/Flipper.h"
#include "game/widgets/IntroControllerWorld.h"
#include "game/widgets/JudgeAnimation.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/SyntaxErrorFlash.h"
#include "game/widgets/SyntaxErrorPopupNoGroup.h"

namespace lv::game {

namespace {

// Skips objects that are missing or already in the wanted state. Sync runs every frame, so most
// calls have nothing to change.
void SetActive(engine::SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) {
    object->SetActive(active);
  }
}

void SetObjectOf(engine::Component* component, bool active) {
  if (component != nullptr) {
    SetActive(component->Object(), active);
  }
}

// Compares first, so that the per-frame Sync does not hand a label the same text over and over.
void SetText(engine::TextLabel* label, const std::string& text) {
  if (label != nullptr && label->Text() != text) {
    label->SetText(text);
  }
}

engine::Vector3 PositionOf(const engine::SceneObject* object) {
  return object->GetTransform().Position();
}

void PlaceAt(engine::SceneObject* object, engine::Vector3 position) {
  object->GetTransform().SetPosition(position);
}

// The first text label on the slot or among its descendants: the option's text.
engine::TextLabel* SlotLabel(engine::SceneObject* slot) {
  return slot != nullptr ? slot->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
}

// The judgement's shakes: 20 a second, directions turned up to 90 degrees, fading, unsnapped.
engine::ShakeSettings JudgementShake(float seconds, engine::Vector3 strength) {
  engine::ShakeSettings shake;
  shake.Duration = seconds;
  shake.Strength = strength;
  shake.Vibrato = 20;
  shake.Randomness = 90.0f;
  shake.FadeOut = true;
  shake.Snapping = false;
  return shake;
}

engine::BoxCollider* ColliderOf(engine::SceneObject* object) {
  return object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace

PlotManager::~PlotManager() = default;

// Refreshes the screen's settings flag before handing the screen out, because the panel object is
// also switched directly, for one by KeyboardControls. Null when OnCreate found no game flow.
flow::PlotScreen* PlotManager::Screen() {
  if (screen_) {
    screen_->active.settingPanel = settingPanel != nullptr && settingPanel->ActiveSelf();
  }
  return screen_.get();
}

// ---------------------------------------------------------------------------------------------
// Life

void PlotManager::OnCreate() {
  flow::GameManager* game = flow::GameManager::Instance();
  if (game == nullptr) {
    core::Log::Warning("PlotManager: no game flow controller, the plot presentation shows nothing");
  } else {
    screen_ = std::make_shared<flow::PlotScreen>(*game, GetEngine().Clock(), this);
  }
  mainCamera = engine::Camera::Main(GetEngine());
  if (mainCamera == nullptr) {
    core::Log::Warning(
        "Main camera not found. Make sure your main camera is marked as the main camera.");
  }
  // The overlap test with the slots takes the token's size from its collider.
  if (choice5 != nullptr && ColliderOf(choice5) == nullptr) {
    choice5->AddComponent<engine::BoxCollider>();
  }
  // The index here is the slot number in the screen's slots and slotTexts, so the order must
  // match. choice5 is left out because it is the token being dragged, not a target.
  allChoices = {choice1, choice2, choice3, choice4, choice6};
  Sync();
}

void PlotManager::OnDestroy() {
  // The screen is held by a shared pointer and could outlive this object, so its way back to the
  // view is cut here.
  if (screen_) {
    screen_->SetView(nullptr);
  }
}

void PlotManager::OnFrame() {
  if (!screen_) {
    return;
  }
  // Called for its side effect: the settings flag is brought up to date before this frame's drag
  // step.
  Screen();
  // While a number key drags the token, touch and mouse are not read, so they cannot take it over
  // halfway.
  if (InputBlocked() || KeyDragRunning()) {
    return;
  }
  if (GetInput().TouchCount() > 0) {
    TouchStep();
  } else {
    MouseStep();
  }
}

// Picks up whatever changed the screen during the frame without a Sync of its own.
void PlotManager::OnLateFrame() {
  Sync();
}

// DragToOption asks this too, so the same two panels bar pointer drags and number keys.
bool PlotManager::InputBlocked() const {
  return (settingPanel != nullptr && settingPanel->ActiveSelf()) ||
         (loopResult != nullptr && loopResult->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Mirroring the screen's state

void PlotManager::Sync() {
  if (!screen_) {
    return;
  }
  SyncActive();
  SyncTexts();
  SyncPlates();
}

void PlotManager::SyncActive() {
  const flow::PlotScreen::Active& a = screen_->active;
  SetActive(dialoguePanel, a.dialoguePanel);
  SetActive(obversePanel, a.obversePanel);
  SetActive(judgementPanel, a.judgementPanel);
  // The judgement line label starts hidden and is revealed once; nothing hides it again.
  if (a.judgementquestion) {
    SetObjectOf(judgementquestion, true);
  }
  // The option group slides in from below each time it comes (the token rides along).
  if (optionnalChoices != nullptr && a.optionnalChoices && !optionnalChoices->ActiveSelf()) {
    // This must run before the plain SetActive below, which would switch the group on where it
    // stands and skip the slide. The group is also lowered before it is activated, so it does not
    // appear at its old place first.
    engine::Vector3 below = PositionOf(optionnalChoices);
    below.z = kOptionGroupHiddenZ;
    PlaceAt(optionnalChoices, below);
    optionnalChoices->SetActive(true);
    MoveChoicesToShow();
  }
  SetActive(optionnalChoices, a.optionnalChoices);
  for (std::size_t i = 0; i < allChoices.size(); ++i) {
    SetActive(allChoices[i], a.slots[i]);
  }
  SetActive(defaultChoices, a.defaultChoices);
  SetActive(choice7, a.choice7);
  SetActive(choice8, a.choice8);
  SetActive(choice9, a.choice9);
  SetActive(EndCard, a.EndCard);
  SetActive(loopResult, a.loopResult);
  // The player's part is looked up only while the flag is unset. Unlike the panels above, the hint
  // is only switched on here and not off again.
  if (!a.showPart2Hint && InPartTwo()) {
    screen_->ShowPart2Hint();
  }
  if (a.showPart2Hint) {
    SetActive(showPart2Hint, true);
  }
}

void PlotManager::SyncTexts() {
  const flow::PlotScreen& s = *screen_;
  SetText(dialogueText, s.dialogueText);
  SetText(nameText, s.SpeakerLabel());
  SetText(observequestion, s.observequestion);
  SetText(judgementquestion, s.judgementquestion);
  for (std::size_t i = 0; i < allChoices.size(); ++i) {
    // Slots not in use keep their old text, which does not show while they are inactive, and are
    // spared the label search among their children.
    if (s.active.slots[i]) {
      SetText(SlotLabel(allChoices[i]), s.slotTexts[i]);
    }
  }
  SetText(EndTitle, s.EndTitle);
  SetText(EndContent, s.EndContent);
  // The result lines are matched to their labels by position, so a change in their order must be
  // made on both sides.
  SetText(loopNumText, s.resultLines[0]);
  SetText(newBugText, s.resultLines[1]);
  SetText(newKeyText, s.resultLines[2]);
  SetText(saveCharNumText, s.resultLines[3]);
}

void PlotManager::SyncPlates() {
  const flow::PlotScreen& s = *screen_;
  // The plate of the question being answered shows its "change" sprite while an option is
  // previewed; the observation question reads white on it, black on the normal plate.
  const flow::PlotScreen::DragPanel answered = s.AnsweredPanel();
  // When neither question is being answered, both plates keep the sprite they had.
  if (answered == flow::PlotScreen::DragPanel::Observe) {
    SetPlate(ObverseQuestionBg, s.questionPlateChanged ? changeQuestionBg : normalQuestionBg);
    if (observequestion != nullptr) {
      observequestion->Color =
          s.questionPlateChanged ? engine::Color::White() : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
  } else if (answered == flow::PlotScreen::DragPanel::Judge) {
    SetPlate(JudgeQuestionBg, s.questionPlateChanged ? changeJudgeBg : normalJudgeBg);
  }
}

void PlotManager::SetPlate(engine::SpriteDisplay* plate, const engine::SpritePtr& sprite) {
  // A missing sprite leaves the plate as it is, so an unassigned "change" sprite does not blank
  // the question.
  if (plate != nullptr && sprite && plate->Sprite != sprite) {
    plate->Sprite = sprite;
  }
}

// ---------------------------------------------------------------------------------------------
// What the screen reports

void PlotManager::OnDialogueShown() {
  ChoicesRefilled();
}

void PlotManager::OnObserveShown(std::int32_t /*number*/) {
  ChoicesRefilled();
}

void PlotManager::OnJudgeShown(std::int32_t /*number*/) {
  ChoicesRefilled();
}

// Shared by the three reports that bring new options. A token being dragged is left alone, since
// putting it at rest would pull it from under the finger.
void PlotManager::ChoicesRefilled() {
  // The slots were emptied before they were filled again: the token goes back to rest, unless
  // the option group stands low (sliding in), where the token rides along with it.
  if (choice5 != nullptr && optionnalChoices != nullptr && !isDragging &&
      PositionOf(optionnalChoices).z >= kTokenLeftAloneBelowZ) {
    PutTokenAtRest();
  }
  Sync();
}

// The texts are read back from the screen, so the argument is not needed. SyncActive is left out,
// so this report switches no object on or off in the middle of a hover.
void PlotManager::OnPreview(const std::string& /*text*/) {
  SyncTexts();
  SyncPlates();
}

void PlotManager::OnEndCardShown() {
  // The ending card hides the drag under way with everything else.
  if (isDragging) {
    // Ends the drag much as EndDragging does but without ReleaseDrag, so the option under the
    // token is not chosen. Clearing isDragging also makes a running KeyDragRoutine stop at its
    // next check.
    RestoreHoveredPlate();
    hoveredChoice_ = nullptr;
    isDragging = false;
    controllingFingerId = kNoFinger;
    PutTokenAtRest();
  }
  Sync();
}

void PlotManager::OnResultShown() {
  Sync();
}

void PlotManager::OnBanner(Banner banner, const std::string& text) {
  SlideInOut* slide = banner == Banner::Bug ? newBUG : newKEY;
  if (slide != nullptr) {
    slide->PlayAnimation(text);
  }
}

void PlotManager::OnDanger(float fraction) {
  if (danger != nullptr) {
    danger->SetFillAmount(fraction);
  }
}

void PlotManager::OnPortrait(const flow::SpriteHandle& sprite) {
  if (character == nullptr) {
    return;
  }
  SetActive(character->Object(), true);
  // The flipper is given the sprite even when the handle is empty; without a flipper, an empty
  // handle keeps the current portrait.
  if (characterFlipper != nullptr) {
    characterFlipper->ChangeCharacter(AtlasSpriteLookup::ToSprite(sprite));
  } else if (sprite) {
    character->Sprite = AtlasSpriteLookup::ToSprite(sprite);
  }
}

void PlotManager::OnBackground(const flow::SpriteHandle& sprite) {
  if (background != nullptr) {
    background->Sprite = AtlasSpriteLookup::ToSprite(sprite);
  }
}

void PlotManager::OnShake() {
  Vibrate();
}

void PlotManager::OnIntro(bool judge) {
  if (judge) {
    if (judgeAnimation != nullptr) {
      judgeAnimation->PlayIntro();
    }
  } else if (introController != nullptr) {
    introController->PlayIntro();
  }
}

void PlotManager::OnDialoguePanelMoved(bool up) {
  if (dialoguePanel == nullptr) {
    return;
  }
  const float z = dialoguePanel->GetTransform().LocalPosition().z;
  if (up) {
    if (z < -1.3f) {
      Tweens().MoveZ(dialoguePanel, kPanelUpZ, 0.9f);
    }
  } else if (z > -3.5f || z < -4.0f) {
    Tweens().MoveZ(dialoguePanel, kPanelDownZ, 0.9f);
  }
}

// The two thresholds overlap: a portrait at local z 0.3 moves either way, while one at 0.5 or more
// ignores "up" and one at 0.1 or less ignores "down".
void PlotManager::OnCharacterMoved(bool up) {
  if (character == nullptr) {
    return;
  }
  engine::SceneObject* portrait = character->Object();
  const float z = portrait->GetTransform().LocalPosition().z;
  if (up) {
    if (z < 0.5f) {
      Tweens().MoveZ(portrait, kCharacterUpZ, 0.7f);
    }
  } else if (z > 0.1f) {
    Tweens().MoveZ(portrait, kCharacterDownZ, 0.7f);
  }
}

// Sound is optional: with no AudioManager instance the request is dropped, here and in the two
// music methods below.
void PlotManager::PlaySFX(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX(name);
  }
}

void PlotManager::CrossFadeBGM(const std::string& name, float seconds) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->CrossFadeBGM(name, seconds);
  }
}

void PlotManager::StopBGM() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopBGM();
  }
}

// ---------------------------------------------------------------------------------------------
// Judgement animations

void PlotManager::OnJudgeAnimation(bool breaks) {
  // The broken judgement says so with the syntax error popup; one that stands flashes the
  // error and shakes the character it condemns.
  if (breaks) {
    BreakJudgement();
    // Mind the names: SuccessJudge plays the popup of the broken judgement, FailJudge the flash of
    // the one that stands.
    SuccessJudge();
  } else {
    StandJudgement();
    // The flash lives inactive between uses and plays unseen while inactive: activate it so
    // the player sees it (its activation plays its sound; FailJudge restarts the same flash).
    if (syntaxErrorFlash != nullptr) {
      syntaxErrorFlash->Object()->SetActive(true);
    }
    FailJudge();
    Vibrate();
  }
}

void PlotManager::BreakJudgement() {
  PlaySFX("Break");
  BreakHalf(BrokeL, -0.5f);
  BreakHalf(BrokeR, 0.5f);
}

// Moves one half sideways by dx while fading it out, both over one second, then puts it back,
// opaque and inactive, for the next use. A half resting at x 2.0 with dx -0.5 travels to 1.5. The
// start position is read before the tween, because the completion needs the original place.
void PlotManager::BreakHalf(engine::SceneObject* half, float dx) {
  if (half == nullptr) {
    return;
  }
  half->SetActive(true);
  const engine::Vector3 start = PositionOf(half);
  auto* display = half->GetComponent<engine::SpriteDisplay>();
  if (display != nullptr) {
    display->SetAlpha(1.0f);
  }
  engine::SequencePtr sequence = Tweens().CreateSequence();
  sequence->Append(Tweens().MoveX(half, start.x + dx, 1.0f));
  if (display != nullptr) {
    sequence->Join(Tweens().Fade(display, 0.0f, 1.0f));
  }
  sequence->LinkTo(half);
  sequence->OnComplete([half, start, display] {
    PlaceAt(half, start);
    if (display != nullptr) {
      display->SetAlpha(1.0f);
    }
    half->SetActive(false);
  });
}

// Works in two stages: the question shakes for 0.2 seconds, and when that completes the question's
// mover slides away along z and its plate along x, independently of each other. Each goes back to
// its rest position when its own slide ends.
void PlotManager::StandJudgement() {
  PlaySFX("Error");
  // Takes off the "change" sprite first, so the plate shakes and leaves in its normal look.
  SetPlate(JudgeQuestionBg, normalJudgeBg);
  if (JudgeQuestion == nullptr) {
    return;
  }
  const engine::ShakeSettings shake = JudgementShake(0.2f, {0.0f, 0.1f, 0.1f});
  engine::SceneObject* move = JudgeQuestionMove;
  engine::SceneObject* plate = JudgeQuestionBg != nullptr ? JudgeQuestionBg->Object() : nullptr;
  engine::TweenManager& tweens = Tweens();
  tweens.Shake(JudgeQuestion, shake)->OnComplete([&tweens, move, plate] {
    if (move != nullptr) {
      // The goal is counted from the rest position, not the present one, so the offsets of
      // repeated judgements do not add up; the plate's slide below does the same.
      tweens.MoveZ(move, kJudgeQuestionMoveRest.z - 5.0f, 1.0f)->OnComplete([move] {
        PlaceAt(move, kJudgeQuestionMoveRest);
      });
    }
    if (plate != nullptr) {
      tweens.MoveX(plate, kJudgeQuestionBgRest.x + 5.0f, 1.0f)->OnComplete([plate] {
        PlaceAt(plate, kJudgeQuestionBgRest);
      });
    }
  });
}

void PlotManager::OnJudgeResult(bool result) {
  // The verdict note of this character, shown afresh for every character (it hides itself).
  engine::SceneObject* note = result ? syntxError : huifu;
  SetActive(result ? huifu : syntxError, false);
  // AutoHide starts its wait on activation. A note still showing from the last character has to go
  // off first, because SetActive skips an object that is already on and the old wait would hide
  // the new verdict early.
  SetActive(note, false);
  SetActive(note, true);
}

// A missing game flow or player counts as not there yet. Later parts count as well, so the hint
// does not depend on catching the moment the part begins.
bool PlotManager::InPartTwo() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  const data::Player* player = game != nullptr ? game->CurrentPlayer() : nullptr;
  return player != nullptr && player->PartNumber >= kHintPart;
}

void PlotManager::SuccessJudge() {
  core::Log::Info("Playing syntax error popup.");
  if (syntaxErrorPopup != nullptr) {
    syntaxErrorPopup->PlaySyntaxError();
  }
}

void PlotManager::FailJudge() {
  core::Log::Info("Playing syntax error flash.");
  if (syntaxErrorFlash != nullptr) {
    syntaxErrorFlash->PlayFlash();
  }
}

// ---------------------------------------------------------------------------------------------
// Controls and small effects

void PlotManager::EndLoop() {
  if (screen_) {
    screen_->EndLoop();
    Sync();
  }
}

void PlotManager::NewLoop() {
  if (screen_) {
    screen_->NewLoop();
    Sync();
  }
}

void PlotManager::QuitToMainMenu() {
  // The way back is a callback that has to be set from outside; without it the game stays where it
  // is and only a warning is logged.
  if (returnToMenu) {
    returnToMenu();
  } else {
    core::Log::Warning("PlotManager: no way back to the menu in this scene");
  }
}

void PlotManager::StartStopEvent() {
  // The panel is closed before Screen() is called, so the screen's settings flag is already false
  // when StartStopEvent runs. In the other order the screen would still have the panel marked as
  // open.
  SetActive(settingPanel, false);
  if (flow::PlotScreen* screen = Screen()) {
    screen->StartStopEvent();
    Sync();
  }
}

void PlotManager::ShowPart2Hint() {
  // The screen keeps the flag that SyncActive reads; the object is also switched on directly, so
  // the hint shows even without a screen.
  if (screen_) {
    screen_->ShowPart2Hint();
  }
  SetActive(showPart2Hint, true);
}

void PlotManager::Vibrate() {
  // ShakeRoutine uses character without a test of its own and relies on this one.
  if (character == nullptr || !IsActiveAndEnabled()) {
    return;
  }
  // A shake still running is stopped where it is; the new one starts from there.
  StopRoutine(shakeRoutine_);
  shakeRoutine_ = StartRoutine(ShakeRoutine());
}

// Swings the portrait 0.2 to either side of p six times with 0.04 seconds a side, 6 * 2 * 0.04 =
// 0.48 seconds in all. Each offset is taken from p and not from the last position, so the steps do
// not drift.
engine::Routine PlotManager::ShakeRoutine() {
  engine::Transform& portrait = character->Object()->GetTransform();
  const engine::Vector3 p = portrait.LocalPosition();
  constexpr float kAmount = 0.2f;
  constexpr int kCount = 6;
  constexpr double kInterval = 0.04;
  for (int i = 0; i < kCount; ++i) {
    portrait.SetLocalPosition(p + engine::Vector3{kAmount, 0.0f, 0.0f});
    co_await engine::WaitSeconds{kInterval};
    portrait.SetLocalPosition(p - engine::Vector3{kAmount, 0.0f, 0.0f});
    co_await engine::WaitSeconds{kInterval};
  }
  // The loop ends on the negative side, 0.2 away from p, so this last step is needed to bring the
  // portrait back.
  portrait.SetLocalPosition(p);
}

void PlotManager::MoveChoicesToShow() {
  if (optionnalChoices == nullptr) {
    return;
  }
  Tweens().MoveZ(optionnalChoices, kOptionGroupShownZ, 0.4f);
  // A snap left over from an earlier slide would fire in the middle of the new one and cut it
  // short.
  StopRoutine(_forceStayRoutine);
  if (IsActiveAndEnabled()) {
    _forceStayRoutine = StartRoutine(ForceStayRoutine());
  }
}

engine::Routine PlotManager::ForceStayRoutine() {
  // The wait outlasts the 0.4 second slide by 0.3 seconds, so the snap does not interrupt it and
  // only corrects a group that is not at its shown z. x and y are kept.
  co_await engine::WaitSeconds{0.7};
  core::Log::Info("Force snapping optional choices to z = -4.73f");
  engine::Vector3 position = PositionOf(optionnalChoices);
  position.z = kOptionGroupShownZ;
  PlaceAt(optionnalChoices, position);
}

// ---------------------------------------------------------------------------------------------
// The drag

void PlotManager::TouchStep() {
  const engine::Touch& touch = GetInput().GetTouch(0);
  if (mainCamera == nullptr) {
    return;
  }
  const engine::Ray ray = mainCamera->ScreenPointToRay(touch.Position);
  switch (touch.Phase) {
    case engine::TouchPhase::Began: {
      engine::Vector3 hit;
      if (HitsToken(ray, hit)) {
        StartDragging(hit, touch.FingerId);
      }
      break;
    }
    case engine::TouchPhase::Moved:
    // A resting finger updates too, which keeps the hover right when the slots move or change
    // beneath the token.
    case engine::TouchPhase::Stationary:
      if (isDragging && touch.FingerId == controllingFingerId) {
        UpdateDragging(ray);
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (isDragging && touch.FingerId == controllingFingerId) {
        EndDragging();
      }
      break;
  }
}

// The mouse takes part as a finger with the id kMouseFinger, so its button cannot move or end a
// drag begun by touch.
void PlotManager::MouseStep() {
  const engine::Input& input = GetInput();
  if (mainCamera == nullptr) {
    return;
  }
  const engine::Ray ray = mainCamera->ScreenPointToRay(input.MousePosition());
  if (input.MouseButtonPressed()) {
    engine::Vector3 hit;
    if (HitsToken(ray, hit)) {
      StartDragging(hit, kMouseFinger);
    }
  } else if (input.MouseButtonHeld()) {
    if (isDragging && controllingFingerId == kMouseFinger) {
      UpdateDragging(ray);
    }
  } else if (input.MouseButtonReleased()) {
    if (isDragging && controllingFingerId == kMouseFinger) {
      EndDragging();
    }
  }
}

// The object the ray reports must belong to the token; a hit on something else, such as an object
// in front of it, is no grab. hitPoint is written only on success.
bool PlotManager::HitsToken(const engine::Ray& ray, engine::Vector3& hitPoint) const {
  if (choice5 == nullptr) {
    return false;
  }
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(GetEngine(), ray);
  if (!hit || hit->Object == nullptr || !hit->Object->IsDescendantOf(choice5)) {
    return false;
  }
  hitPoint = hit->Point;
  return true;
}

void PlotManager::StartDragging(engine::Vector3 hitPoint, std::int32_t fingerId) {
  // StartDrag can refuse, and then nothing here has changed. The method returns no result, so a
  // caller that needs to know must look at isDragging, as KeyDragRoutine does.
  if (!screen_ || choice5 == nullptr || !Screen()->StartDrag()) {
    return;
  }
  // A drag taken up afresh starts from no hovered slot, as the screen does.
  RestoreHoveredPlate();
  hoveredChoice_ = nullptr;
  isDragging = true;
  controllingFingerId = fingerId;
  const engine::Vector3 token = PositionOf(choice5);
  // The token is lifted one unit in y while it is dragged. With the token at y 2 and a hit at 2.1,
  // the offset is -0.1 and the token travels at 3 - 0.1 = 2.9. The x and z offsets keep the
  // grabbed point under the finger instead of making the token jump to it.
  choice5OriginalY = token.y + 1.0f;
  dragOffsetWorld = token - hitPoint;
  // The plane is level and passes through the token's height before the lift, so pointer movement
  // turns into x and z only.
  dragPlane = engine::Plane::Through({0.0f, 1.0f, 0.0f}, token);
  // Reports a slot that already lies under the token, without waiting for the first move.
  CheckChoiceHover();
}

void PlotManager::UpdateDragging(const engine::Ray& ray) {
  // A ray without an intersection, for one parallel to the plane, leaves the token and the hover
  // as they were.
  const std::optional<float> t = dragPlane.Intersect(ray);
  if (!t) {
    return;
  }
  const engine::Vector3 p = ray.At(*t);
  PlaceAt(choice5,
          {p.x + dragOffsetWorld.x, choice5OriginalY + dragOffsetWorld.y, p.z + dragOffsetWorld.z});
  CheckChoiceHover();
}

// Acts only when the slot under the token changes, so a token held still over an option reports it
// once and shakes the panel once.
void PlotManager::CheckChoiceHover() {
  engine::SceneObject* candidate = SlotUnder(PositionOf(choice5));
  if (candidate == hoveredChoice_) {
    return;
  }
  // Only one lit plate is remembered, so the old one has to be restored before HighlightPlate
  // stores the next.
  RestoreHoveredPlate();
  const int slot = SlotIndex(candidate);
  screen_->HoverSlot(slot >= 0 ? std::optional<std::size_t>(slot) : std::nullopt);
  // Asked after HoverSlot, so that the answer and the plate flag belong to the new hover and not
  // to the last one.
  const bool judgeAnswered = screen_->AnsweredPanel() == flow::PlotScreen::DragPanel::Judge;
  if (candidate != nullptr && judgeAnswered && screen_->questionPlateChanged &&
      judgementPanel != nullptr) {
    Tweens().Shake(judgementPanel, JudgementShake(0.3f, {0.2f, 0.2f, 0.0f}));
  }
  if (candidate != nullptr) {
    HighlightPlate(candidate);
  }
  hoveredChoice_ = candidate;
  SyncTexts();
  SyncPlates();
}

void PlotManager::RestoreHoveredPlate() {
  if (currentHoveredRenderer != nullptr && choiceDefaultSprite) {
    currentHoveredRenderer->Sprite = choiceDefaultSprite;
    currentHoveredRenderer = nullptr;
  }
}

// Lights the slot's child named "background". A slot without one stays unlit but can still be
// chosen, since the hover has already been reported by then.
void PlotManager::HighlightPlate(engine::SceneObject* slot) {
  if (!choiceHighlightedSprite) {
    return;
  }
  engine::SceneObject* plate = slot->FindChild("background");
  if (plate == nullptr) {
    return;
  }
  auto* display = plate->GetComponent<engine::SpriteDisplay>();
  if (display == nullptr) {
    core::Log::Warning("Option slot " + slot->Name() +
                       " has a background child without a sprite display");
    return;
  }
  display->Sprite = choiceHighlightedSprite;
  currentHoveredRenderer = display;
}

void PlotManager::EndDragging() {
  // The drag state is cleared before ReleaseDrag, because the release can bring new options, and
  // ChoicesRefilled puts the token at rest only when isDragging is false. No slot is passed on:
  // the screen goes by the last HoverSlot.
  PutTokenAtRest();
  RestoreHoveredPlate();
  hoveredChoice_ = nullptr;
  isDragging = false;
  controllingFingerId = kNoFinger;
  // Restores the texts, applies the rewrite and sends the option's next node.
  screen_->ReleaseDrag();
  Sync();
}

void PlotManager::PutTokenAtRest() {
  if (choice5 != nullptr) {
    PlaceAt(choice5, choice5OriginalPos);
  }
}

int PlotManager::SlotIndex(const engine::SceneObject* slot) const {
  for (std::size_t i = 0; i < allChoices.size(); ++i) {
    // Without the null test, a null slot would match an unassigned entry of allChoices instead of
    // giving -1.
    if (slot != nullptr && allChoices[i] == slot) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// When the token covers two slots far enough, the one earlier in allChoices wins, not the one
// covered more.
engine::SceneObject* PlotManager::SlotUnder(engine::Vector3 q) {
  for (engine::SceneObject* slot : allChoices) {
    if (slot != nullptr && slot->ActiveInHierarchy() && IsChoice5OverlappingChoice(q, slot)) {
      return slot;
    }
  }
  return nullptr;
}

bool PlotManager::IsChoice5OverlappingChoice(engine::Vector3 q, engine::SceneObject* slot) {
  engine::BoxCollider* token = ColliderOf(choice5);
  if (token == nullptr) {
    if (choice5 != nullptr) {
      choice5->AddComponent<engine::BoxCollider>();
    }
    return false;
  }
  engine::BoxCollider* target = ColliderOf(slot);
  // A slot without a collider gets one here. This check still answers no, and later ones can
  // measure the new box.
  if (target == nullptr) {
    slot->AddComponent<engine::BoxCollider>();
    return false;
  }
  // Only the token's half sizes come from its collider; its centre is taken to be q.
  const engine::Vector3 a = token->WorldBounds().Extents;
  const engine::Bounds b = target->WorldBounds();
  const engine::Vector3 c = b.Center;
  const engine::Vector3 e = b.Extents;
  const auto apart = [](float qv, float av, float cv, float ev) {
    return qv - av > cv + ev || qv + av < cv - ev;
  };
  if (apart(q.x, a.x, c.x, e.x) || apart(q.y, a.y, c.y, e.y) || apart(q.z, a.z, c.z, e.z)) {
    return false;
  }
  const float footprint = (2.0f * a.x) * (2.0f * a.y);
  // A token box without area would otherwise pass the last comparison as 0 >= 0.
  if (footprint <= 0.0f) {
    return false;
  }
  const float ox = std::min(q.x + a.x, c.x + e.x) - std::max(q.x - a.x, c.x - e.x);
  const float oy = std::min(q.y + a.y, c.y + e.y) - std::max(q.y - a.y, c.y - e.y);
  return std::max(ox, 0.0f) * std::max(oy, 0.0f) >= 0.2f * footprint;
}

// ---------------------------------------------------------------------------------------------
// The number keys' drag

bool PlotManager::DragToOption(std::size_t index) {
  // KeyDragRoutine relies on these tests: it uses the camera and the token unchecked, and it must
  // not start over a drag that is already under way.
  if (!screen_ || mainCamera == nullptr || choice5 == nullptr || InputBlocked() || isDragging ||
      KeyDragRunning() || !IsActiveAndEnabled()) {
    return false;
  }
  const std::optional<std::size_t> slot = Screen()->SlotOfOption(index);
  // The key gives the option's number, which need not be its slot's; SlotOfOption translates it.
  // The slot object must exist too, since the routine reads its position.
  if (!slot || index >= screen_->DraggableOptionCount() || allChoices[*slot] == nullptr) {
    return false;
  }
  keyDragRoutine_ = StartRoutine(KeyDragRoutine(*slot));
  return true;
}

engine::Routine PlotManager::KeyDragRoutine(std::size_t slot) {
  // The token is grabbed at its centre and moved along the screen, frame by frame, as a finger
  // would move it, so the slot lights up and the preview shows before the release.
  const engine::Vector3 from = PositionOf(choice5);
  const engine::Vector3 to = PositionOf(allChoices[slot]);
  // Both ends of the path are fixed here in screen coordinates, so a slot that moves later does
  // not bend it.
  const engine::Vector2 fromScreen = mainCamera->WorldToScreen(from);
  const engine::Vector2 toScreen = mainCamera->WorldToScreen(to);
  // Grabbing at the token's own position makes the drag offset zero, so the token follows the rays
  // exactly.
  StartDragging(from, kKeyboardFinger);
  if (!isDragging) {
    co_return;
  }
  const double start = GetEngine().Time();
  while (true) {
    co_await engine::NextFrame{};
    // The drag can end during the wait, for one through OnEndCardShown; the routine must then
    // leave the token alone.
    if (!isDragging || controllingFingerId != kKeyboardFinger) {
      co_return;
    }
    // Progress follows elapsed time, not the number of frames: 0.1 seconds into a keyDragSeconds
    // of 0.4 gives 0.25. The cap at 1 puts the last step exactly on the slot even when a long
    // frame overshoots.
    const float f =
        std::min(1.0f, static_cast<float>((GetEngine().Time() - start) / keyDragSeconds));
    UpdateDragging(mainCamera->ScreenPointToRay(fromScreen + (toScreen - fromScreen) * f));
    if (f >= 1.0f) {
      break;
    }
  }
  // Holds the token over the slot so the preview can be read before the choice is made.
  co_await engine::WaitSeconds{keyPreviewSeconds};
  // Tested once more, because the drag can also be cut off during this pause.
  if (isDragging && controllingFingerId == kKeyboardFinger) {
    EndDragging();
  }
}

}  // namespace lv::game
