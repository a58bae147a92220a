#pragma once

// game/presentation: the plot presentation of the game scene.
// PlotManager shows what the shared presentation rules (flow::PlotScreen) decide on the scene's
// objects, and adds what only a scene has: the panel and portrait moves, the shakes and the
// judgement animations, the option group's slide, the sounds, and the drag of the token by
// finger, mouse or number key in world geometry. The rules themselves stay in PlotScreen.
// Depends on: flow (PlotScreen, GameManager), engine; the widgets of game/widgets.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "flow/presentation/IPlotScreenView.h"
#include "flow/presentation/PlotScreen.h"
#include "flow/presentation/SkipControl.h"

namespace lv::data {
class ReadLines;
}
namespace lv::engine {
class Camera;
class SceneObject;
class SpriteDisplay;
class TextLabel;
class UiImage;
}  // namespace lv::engine

namespace lv::game {

class Flipper;
class IntroControllerWorld;
class JudgeAnimation;
class SlideInOut;
class SyntaxErrorFlash;
class SyntaxErrorPopupNoGroup;

// The game scene's plot presentation: one per visit of the game scene.
//
// It owns the visit's PlotScreen (which owns the PlotRunner) and is its view. After every moment
// the screen reports, and once a frame after the routines and tweens, it mirrors the screen's
// state onto the scene objects (Sync): which panels, controls and slots are active, their texts,
// the plates. The settings panel is the one piece of state that goes the other way: its object
// is opened and closed by the scene's buttons, and the screen reads it before each use.
//
// The scene builder sets the fields below before the component is created, as an editor would.
// A field left empty switches off what needs it, with no error.
class PlotManager : public engine::Component, public flow::IPlotScreenView {
 public:
  PlotManager() = default;
  ~PlotManager() override;

  // ---- Scene references (set by the scene builder) ----
  engine::SceneObject* choice1 = nullptr;
  engine::SceneObject* choice2 = nullptr;
  engine::SceneObject* choice3 = nullptr;
  engine::SceneObject* choice4 = nullptr;
  engine::SceneObject* choice5 = nullptr;  // the drag token
  engine::SceneObject* choice6 = nullptr;
  engine::SceneObject* choice7 = nullptr;  // continue
  engine::SceneObject* choice8 = nullptr;  // OK
  engine::SceneObject* choice9 = nullptr;  // continue
  engine::SceneObject* optionnalChoices = nullptr;
  engine::SceneObject* defaultChoices = nullptr;
  engine::SpriteDisplay* character = nullptr;
  engine::SpriteDisplay* background = nullptr;
  engine::SceneObject* dialoguePanel = nullptr;
  engine::TextLabel* dialogueText = nullptr;
  engine::TextLabel* nameText = nullptr;
  engine::SceneObject* judgementPanel = nullptr;
  engine::TextLabel* judgementquestion = nullptr;
  engine::SceneObject* obversePanel = nullptr;
  engine::TextLabel* observequestion = nullptr;
  SlideInOut* newBUG = nullptr;
  SlideInOut* newKEY = nullptr;
  engine::SceneObject* showPart2Hint = nullptr;
  engine::UiImage* danger = nullptr;
  engine::SceneObject* settingPanel = nullptr;
  engine::SceneObject* loopResult = nullptr;
  engine::TextLabel* newBugText = nullptr;
  engine::TextLabel* newKeyText = nullptr;
  engine::TextLabel* loopNumText = nullptr;
  engine::TextLabel* saveCharNumText = nullptr;
  engine::SceneObject* EndCard = nullptr;
  engine::TextLabel* EndTitle = nullptr;
  engine::TextLabel* EndContent = nullptr;
  IntroControllerWorld* introController = nullptr;
  JudgeAnimation* judgeAnimation = nullptr;
  engine::SpriteDisplay* ObverseQuestionBg = nullptr;
  engine::SpritePtr normalQuestionBg;
  engine::SpritePtr changeQuestionBg;
  engine::SpriteDisplay* JudgeQuestionBg = nullptr;
  engine::SceneObject* JudgeQuestion = nullptr;
  engine::SceneObject* BrokeL = nullptr;
  engine::SceneObject* BrokeR = nullptr;
  engine::SceneObject* JudgeQuestionMove = nullptr;
  engine::SpritePtr normalJudgeBg;
  engine::SpritePtr changeJudgeBg;
  SyntaxErrorFlash* syntaxErrorFlash = nullptr;
  SyntaxErrorPopupNoGroup* syntaxErrorPopup = nullptr;
  engine::SpritePtr choiceHighlightedSprite;
  engine::SpritePtr choiceDefaultSprite;
  engine::SceneObject* syntxError = nullptr;
  engine::SceneObject* huifu = nullptr;
  Flipper* characterFlipper = nullptr;
  // Leaves the game scene for the menu (the shell's boot manager); empty: the control does
  // nothing but log.
  std::function<void()> returnToMenu;
  // The lines the player has read, across runs; none: nothing is ever skipped.
  data::ReadLines* readLines = nullptr;
  // The history of the loop: while it is open the drag and the controls do nothing.
  engine::SceneObject* historyPanel = nullptr;

  // ---- Tuning and drag state (defaults as the scene starts) ----
  engine::Vector3 choice5OriginalPos{0.0f, 6.58f, -4.153f};
  static constexpr engine::Vector3 kJudgeQuestionBgRest{0.0f, 5.93f, 2.49f};
  static constexpr engine::Vector3 kJudgeQuestionMoveRest{0.0f, 5.87f, 5.32f};
  // The option group's shown height, and the height below which the token is left alone.
  static constexpr float kOptionGroupShownZ = -4.73f;
  static constexpr float kTokenLeftAloneBelowZ = -5.0f;
  // Where the option group comes from when it slides into view.
  static constexpr float kOptionGroupHiddenZ = -7.5f;
  // The story part from which the part's hint is shown.
  static constexpr std::int32_t kHintPart = 2;
  // The two heights of the dialogue panel and of the portrait.
  static constexpr float kPanelUpZ = -1.23f;
  static constexpr float kPanelDownZ = -3.54f;
  static constexpr float kCharacterUpZ = 0.81f;
  static constexpr float kCharacterDownZ = 0.04f;
  bool isDragging = false;
  std::int32_t controllingFingerId = -999;
  engine::Plane dragPlane;
  engine::Vector3 dragOffsetWorld;
  float choice5OriginalY = 0.0f;
  engine::Camera* mainCamera = nullptr;
  // The finger id of a drag made by a number key.
  static constexpr std::int32_t kKeyboardFinger = -2;
  static constexpr std::int32_t kNoFinger = -999;
  static constexpr std::int32_t kMouseFinger = -1;
  // The number keys' drag: the time the token takes to reach its slot, and how long the
  // preview stays before the release.
  float keyDragSeconds = 0.35f;
  float keyPreviewSeconds = 0.45f;

  // The five slots in allChoices order: choice1, choice2, choice3, choice4, choice6.
  std::array<engine::SceneObject*, flow::PlotScreen::kSlotCount> allChoices{};

  // ---- The shared rules ----
  // The screen, told the settings panel's state first; nullptr before creation.
  flow::PlotScreen* Screen();
  std::shared_ptr<flow::PlotScreen> ScreenPtr() const { return screen_; }

  // ---- Operations the scene's controls and animations call ----
  void EndLoop();
  void NewLoop();
  void QuitToMainMenu();
  void StartStopEvent();
  void ShowPart2Hint();
  void Vibrate();
  void MoveChoicesToShow();
  void SuccessJudge();
  void FailJudge();
  // Drags the token onto option index (0-based) along the path a finger would take, shows the
  // preview for a moment and releases it there: the number keys. False when that option cannot
  // be dragged now.
  bool DragToOption(std::size_t index);
  bool KeyDragRunning() const { return keyDragRoutine_.IsRunning(); }
  // The settings panel, the history or the loop result is open: the drag and the controls do
  // nothing.
  bool InputBlocked() const;
  bool HistoryOpen() const;
  // Skipping read lines for this visit, moved on each frame; nullptr without readLines.
  flow::SkipControl* Skip();

  // The slot under the token at world position q (the overlap rule of the drag), or none.
  engine::SceneObject* SlotUnder(engine::Vector3 q);
  // Whether the token at q lies over the slot by at least a fifth of its x-y footprint. Adds a
  // box collider to a token or slot that lacks one (answering false that time).
  bool IsChoice5OverlappingChoice(engine::Vector3 q, engine::SceneObject* slot);
  engine::SceneObject* HoveredChoice() const { return hoveredChoice_; }

  // ---- IPlotScreenView ----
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
  void OnIntro(bool judge) override;
  void OnDialoguePanelMoved(bool up) override;
  void OnCharacterMoved(bool up) override;
  void PlaySFX(const std::string& name) override;
  void CrossFadeBGM(const std::string& name, float seconds) override;
  void StopBGM() override;

  // Mirrors the screen's state onto the scene objects.
  void Sync();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  void TouchStep();
  void MouseStep();
  // Whether the ray hits the token or one of its descendants; the hit point in hitPoint.
  bool HitsToken(const engine::Ray& ray, engine::Vector3& hitPoint) const;
  void StartDragging(engine::Vector3 hitPoint, std::int32_t fingerId);
  void UpdateDragging(const engine::Ray& ray);
  void CheckChoiceHover();
  void EndDragging();
  void SetPlate(engine::SpriteDisplay* plate, const engine::SpritePtr& sprite);
  void RestoreHoveredPlate();
  void HighlightPlate(engine::SceneObject* slot);
  void PutTokenAtRest();
  int SlotIndex(const engine::SceneObject* slot) const;
  bool InPartTwo() const;
  void ChoicesRefilled();

  void SyncActive();
  void SyncTexts();
  void SyncPlates();
  void BreakJudgement();
  void StandJudgement();
  void BreakHalf(engine::SceneObject* half, float dx);

  engine::Routine ShakeRoutine();
  engine::Routine ForceStayRoutine();
  engine::Routine KeyDragRoutine(std::size_t slot);

  void UpdateSkip();

  std::shared_ptr<flow::PlotScreen> screen_;
  std::unique_ptr<flow::SkipControl> skip_;
  engine::SceneObject* hoveredChoice_ = nullptr;
  engine::SpriteDisplay* currentHoveredRenderer = nullptr;
  engine::RoutineHandle _forceStayRoutine;
  engine::RoutineHandle keyDragRoutine_;
  engine::RoutineHandle shakeRoutine_;
};

}  // namespace lv::game
