/*
 * Builds the game scene in code: a world of sprites, labels and colliders seen from above, then a
 * UI canvas over it. One short-lived SceneBuild makes the pieces step by step and stores pointers
 * to them in the PlotManager's fields, through which the presentation later shows, fills and moves
 * them. Most pieces start hidden and wait for that. The manager is made first and the wiring comes
 * last, because the wiring copies panel and button pointers that earlier steps have to set. Click
 * handlers outlive the builder, so they capture object pointers and copies, never the builder
 * itself.
 */
#include "game/scene/GameSceneBuilder.h"

#include <string>
#include <utility>

#include "core/log/Log.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/AtlasManager.h"
#include "game/buttons/ContinueButton.h"
#include "game/buttons/EndCard.h"
#include "game/buttons/OkButton.h"
#include "game/buttons/SimpleButton.h"
#include "game/comforts/ComfortsPlacement.h"
#include "game/presentation/AutoHide.h"
#include "game/presentation/KeyboardControls.h"
#include "game/presentation/PanelShade.h"
#include "game/presentation/PlotManager.h"
#include "game/scene/GameSceneLayout.h"
#include "game/scene/GameSceneTexts.h"
#include "game/widgets/Flipper.h"
#include "game/widgets/SaveFailedNotice.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/WidgetPlacement.h"

namespace lv::game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using L = GameSceneLayout;

// The same values as kInk, kRed and kPaper in UiPieces, so a change of tone has to be made in both
// places to keep the scene and the menu alike.
constexpr Color kInk{0.169f, 0.149f, 0.133f, 1.0f};
constexpr Color kRed{0.702f, 0.149f, 0.118f, 1.0f};
constexpr Color kPaper{0.937f, 0.902f, 0.824f, 1.0f};
// The ink red is too dark to read on the black behind the top bar; this lighter red reads there.
constexpr Color kRedOnDark{0.902f, 0.329f, 0.275f, 1.0f};

// The pieces of one build and the helpers that make them.
class SceneBuild {
 public:
  // Loads the "ui" atlas once for the whole build; Ui() looks sprites up in it and the placement
  // helpers receive it as a raw pointer.
  SceneBuild(engine::Engine& engine, const GameSceneHooks& hooks)
      : engine_(engine), hooks_(hooks), ui_(engine.GetBackend().LoadAtlas("ui")) {}

  PlotManager* Run();

 private:
  engine::SpritePtr Ui(const char* name) const { return ui_->FindOrWarn(name); }
  // Takes a world position, even when there is a parent: SetPosition runs after the object is
  // attached. Label below takes a position local to its parent instead, so the two kinds of
  // coordinates must not be mixed up when a piece is moved from one helper to the other.
  SceneObject* Object(const char* name, SceneObject* parent, Vector3 at) {
    SceneObject* object = engine_.CreateObject(name, parent);
    object->GetTransform().SetPosition(at);
    return object;
  }
  // The sorting order defaults to 0, which puts plates and panels beneath the labels (10).
  SceneObject* Sprite(const char* name, SceneObject* parent, Vector3 at, const char* sprite,
                      int order = 0) {
    SceneObject* object = Object(name, parent, at);
    auto* display = object->AddComponent<engine::SpriteDisplay>(Ui(sprite));
    display->SortingOrder = order;
    return object;
  }
  // The offset is local to the parent, so the text travels with a panel that moves. Sorting order
  // 10 draws it over plates of order 0 and the broken halves of order 5, but under the token of
  // order 20. Labels made without a text stay empty until the presentation writes to them.
  engine::TextLabel* Label(const char* name, SceneObject* parent, Vector3 local, TextBox box,
                           Color color, engine::TextAlignment align = engine::TextAlignment::Center,
                           std::string text = {}) {
    SceneObject* object = engine_.CreateObject(name, parent);
    object->GetTransform().SetLocalPosition(local);
    auto* label = object->AddComponent<engine::TextLabel>(std::move(text));
    label->FontSize = box.FontSize;
    label->WrapWidth = box.Width;
    label->Alignment = align;
    label->Color = color;
    label->SortingOrder = 10;
    return label;
  }
  // Turns a flat size into a box lying in the x-z plane: size.x runs along x, size.y along z, and
  // depth along y, towards the camera. A size of {2, 1} with the default depth gives a box of 2 by
  // 0.2 by 1.
  static void Collider(SceneObject* object, Vector2 size, float depth = 0.2f) {
    object->AddComponent<engine::BoxCollider>(Vector3{0.0f, 0.0f, 0.0f},
                                              Vector3{size.x, depth, size.y});
  }

  // UI pieces on the canvas (UI units, origin at the canvas centre).
  SceneObject* UiBox(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                     engine::SpritePtr sprite, Color color = Color::White()) {
    SceneObject* object = engine_.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->AnchoredPosition = at;
    rect->Size = size;
    auto* image = object->AddComponent<engine::UiImage>();
    image->Sprite = std::move(sprite);
    image->Color = color;
    return object;
  }
  // Sets neither alignment, wrap width nor sorting order, unlike Label, so those keep the engine's
  // defaults.
  engine::TextLabel* UiText(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                            float fontSize, Color color, std::string text = {}) {
    SceneObject* object = engine_.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->AnchoredPosition = at;
    rect->Size = size;
    auto* label = object->AddComponent<engine::TextLabel>(std::move(text));
    label->FontSize = fontSize;
    label->Color = color;
    return label;
  }
  engine::UiButton* UiControl(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                              const char* text) {
    SceneObject* object = UiBox(name, parent, at, size, Ui("button"));
    // The caption is 40 units narrower than the plate, 20 on each side: a 440 wide control gets a
    // 400 wide caption.
    UiText("label", object, {0.0f, 0.0f}, {size.x - 40.0f, 60.0f}, 44.0f, kPaper, text);
    // The button comes back without a handler; the caller subscribes to OnClick.
    return object->AddComponent<engine::UiButton>();
  }

  void Camera();
  void Backdrop();
  void Portrait();
  void DialoguePanel();
  void ObservePanel();
  void JudgementPanel();
  void Options();
  void DefaultChoices();
  void Card();
  void Banners();
  void Openings();
  void Notes();
  void Canvas();
  void LoopResult(SceneObject* canvas);
  void Settings(SceneObject* canvas);
  void SaveNotice(SceneObject* canvas);
  void Wire();

  engine::Engine& engine_;
  // A reference to the caller's hooks, good only while the build runs. Whatever is called later
  // has to keep its own copy, as Settings and Wire do.
  const GameSceneHooks& hooks_;
  engine::SpriteAtlasPtr ui_;
  SceneObject* managerObject_ = nullptr;
  PlotManager* pm_ = nullptr;
  // The arrow's button only, not the one on the wide tap area; set by DefaultChoices and read by
  // Wire for the keyboard.
  ContinueButton* continue_ = nullptr;
  OkButton* ok_ = nullptr;
};

// Camera to Notes make world objects and can mostly be reordered among themselves, but Wire needs
// continue_ and ok_ from DefaultChoices and the panels from Canvas. Moved earlier, it would copy
// null pointers without any error.
PlotManager* SceneBuild::Run() {
  // The presentation's object comes first so that its creation (the screen and its runner)
  // precedes the buttons' first frames; its fields are filled in as the pieces are made.
  managerObject_ = engine_.CreateObject("PlotManager");
  pm_ = managerObject_->AddComponent<PlotManager>();
  Camera();
  Backdrop();
  Portrait();
  DialoguePanel();
  ObservePanel();
  JudgementPanel();
  Options();
  DefaultChoices();
  Card();
  Banners();
  Openings();
  Notes();
  Canvas();
  Wire();
  return pm_;
}

void SceneBuild::Camera() {
  SceneObject* camera = engine_.CreateObject("Main Camera");
  // Height is along y and the screen's up is along z, so the y values of the layout decide what
  // lies nearer the camera.
  camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
  camera->AddComponent<engine::Camera>();
  // An AtlasManager that already exists is reused with the atlases it holds, so building the scene
  // again adds no second one.
  if (AtlasManager::instance() == nullptr) {
    auto* atlases = engine_.CreateObject("AtlasManager")->AddComponent<AtlasManager>();
    atlases->characterAtlas = engine_.GetBackend().LoadAtlas("characters");
    atlases->backgroundAtlas = engine_.GetBackend().LoadAtlas("backgrounds");
  }
}

void SceneBuild::Backdrop() {
  SceneObject* background = Object("background", nullptr, {0.0f, L::kBackgroundY, 0.0f});
  pm_->background = background->AddComponent<engine::SpriteDisplay>();
}

void SceneBuild::Portrait() {
  // The flip turns the portrait's parent and squeezes the portrait's own x scale.
  SceneObject* root = Object("characterRoot", nullptr, {0.0f, L::kPortraitY, 0.0f});
  // The root is scaled before the portrait gets its world position, so the scale changes the
  // portrait's size but not where it stands: z is 0.04 whatever kPortraitRootScale is. A local
  // position would be multiplied by that scale.
  root->GetTransform().SetLocalScale(Vector3::One() * L::kPortraitRootScale);
  SceneObject* portrait = engine_.CreateObject("character", root);
  portrait->GetTransform().SetLocalScale(Vector3::One() * Flipper::kShownScaleX);
  portrait->GetTransform().SetPosition({0.0f, L::kPortraitY, PlotManager::kCharacterDownZ});
  pm_->character = portrait->AddComponent<engine::SpriteDisplay>();
  portrait->SetActive(false);
  // The flipper sits on the root, which stays active, while the portrait starts hidden.
  auto* flipper = root->AddComponent<Flipper>();
  flipper->character = pm_->character;
  pm_->characterFlipper = flipper;
}

// Starts at the lower of the panel's two heights, z -3.54; PlotManager holds the upper one, -1.23.
// Both labels are children of the panel and follow its moves.
void SceneBuild::DialoguePanel() {
  SceneObject* panel = Sprite("dialoguePanel", nullptr,
                              {0.0f, L::kPanelY, PlotManager::kPanelDownZ}, "dialogue_panel");
  pm_->nameText = Label("nameText", panel, L::kNameAt, L::kName, kRed, engine::TextAlignment::Left);
  pm_->dialogueText =
      Label("dialogueText", panel, L::kDialogueAt, L::kDialogue, kInk, engine::TextAlignment::Left);
  pm_->dialoguePanel = panel;
  panel->SetActive(false);
}

void SceneBuild::ObservePanel() {
  SceneObject* panel = Object("obversePanel", nullptr, L::kObservePlateAt);
  // The plate has the same world position as its panel, so the question's local offset fits both.
  // The question is a child of the panel, however: moving the plate alone would leave the text
  // behind.
  SceneObject* plate = Sprite("ObverseQuestionBg", panel, L::kObservePlateAt, "question_plate");
  pm_->ObverseQuestionBg = plate->GetComponent<engine::SpriteDisplay>();
  // Both looks are fetched now, so that changing the plate later is only a swap of sprites. The
  // normal one equals the sprite the plate starts with.
  pm_->normalQuestionBg = Ui("question_plate");
  pm_->changeQuestionBg = Ui("question_plate_change");
  pm_->observequestion = Label("observequestion", panel, L::kQuestionAt, L::kQuestion,
                               Color::Black(), engine::TextAlignment::Left);
  pm_->obversePanel = panel;
  panel->SetActive(false);
}

// The panel holds one block, and the block holds the head, the plate and the two broken halves.
// Panel and block stand at the origin, so the world positions given to the children are also their
// local ones, which matters to code that moves them by the rest constants.
void SceneBuild::JudgementPanel() {
  SceneObject* panel = Object("judgementPanel", nullptr, {0.0f, 0.0f, 0.0f});
  SceneObject* block = Object("JudgeQuestion", panel, {0.0f, 0.0f, 0.0f});
  // The head of the verdict, which drops away when the judgement stands.
  SceneObject* move =
      Sprite("JudgeQuestionMove", block, PlotManager::kJudgeQuestionMoveRest, "verdict_head");
  Label("title", move, {0.0f, 0.1f, 0.2f}, {2.4f, 0.5f, 0.36f}, kPaper,
        engine::TextAlignment::Center, GameSceneTexts::kVerdictTitle);
  SceneObject* plate =
      Sprite("JudgeQuestionBg", block, PlotManager::kJudgeQuestionBgRest, "judge_plate");
  pm_->JudgeQuestionBg = plate->GetComponent<engine::SpriteDisplay>();
  pm_->normalJudgeBg = Ui("judge_plate");
  pm_->changeJudgeBg = Ui("judge_plate_change");
  pm_->judgementquestion = Label("judgementquestion", plate, L::kJudgeLineAt, L::kJudgeLine, kInk,
                                 engine::TextAlignment::Left);
  // The line is hidden separately from the panel: activating the panel does not reveal it, and its
  // own object has to be activated as well.
  pm_->judgementquestion->Object()->SetActive(false);
  const Vector3 rest = PlotManager::kJudgeQuestionBgRest;
  // The halves stand 1.5625 to either side of the plate's centre and 0.3 above it: with the rest
  // at (0, 5.93, 2.49) they are at x -1.5625 and 1.5625, y 6.23. Order 5 puts them over the plate.
  pm_->BrokeL = Sprite("BrokeL", block, {rest.x - 1.5625f, rest.y + 0.3f, rest.z}, "broke_left", 5);
  pm_->BrokeR =
      Sprite("BrokeR", block, {rest.x + 1.5625f, rest.y + 0.3f, rest.z}, "broke_right", 5);
  pm_->BrokeL->SetActive(false);
  pm_->BrokeR->SetActive(false);
  pm_->JudgeQuestion = block;
  pm_->JudgeQuestionMove = move;
  pm_->judgementPanel = panel;
  panel->SetActive(false);
}

void SceneBuild::Options() {
  SceneObject* group =
      Object("optionnalChoices", nullptr, {0.0f, L::kOptionsY, PlotManager::kOptionGroupShownZ});
  // choice5 is missing because it is the token, not a slot. The order is that of
  // PlotManager::allChoices, so index 4 is choice6; kSlotAt has to list its places in the same
  // order.
  static constexpr const char* kNames[5] = {"choice1", "choice2", "choice3", "choice4", "choice6"};
  SceneObject* slots[5] = {};
  for (int i = 0; i < 5; ++i) {
    SceneObject* slot = engine_.CreateObject(kNames[i], group);
    // Local to the group, so the slots slide with it. They start inactive, since an event may
    // offer fewer than five options.
    slot->GetTransform().SetLocalPosition(L::kSlotAt[i]);
    // Deep along y, so that the token raised by the drag still lies within the slot's depth
    // and the overlap comes down to the screen's x and z.
    Collider(slot, L::kSlotSize, L::kSlotDepth);
    SceneObject* plate = engine_.CreateObject("background", slot);
    plate->AddComponent<engine::SpriteDisplay>(Ui("choice"));
    Label("text", slot, {0.0f, 0.1f, 0.2f}, L::kOption, kInk);
    slot->SetActive(false);
    slots[i] = slot;
  }
  // Placed by world position but a child of the group: z -4.153 against the group's -4.73 leaves
  // it 0.577 up the screen from the group's origin, and it slides along with the slots. Order 20
  // keeps it visible over a slot's plate and text while it is dragged.
  SceneObject* token = Sprite("choice5", group, pm_->choice5OriginalPos, "token", 20);
  Collider(token, L::kTokenSize);
  pm_->choice1 = slots[0];
  pm_->choice2 = slots[1];
  pm_->choice3 = slots[2];
  pm_->choice4 = slots[3];
  pm_->choice6 = slots[4];
  pm_->choice5 = token;
  pm_->choiceDefaultSprite = Ui("choice");
  pm_->choiceHighlightedSprite = Ui("choice_highlight");
  pm_->optionnalChoices = group;
  group->SetActive(false);
}

// The group itself stays active; its three controls are hidden one by one, so each can be shown
// without the others.
void SceneBuild::DefaultChoices() {
  SceneObject* group = Object("defaultChoices", nullptr, {0.0f, 0.0f, 0.0f});
  SceneObject* arrow = Sprite("choice7", group, L::kContinueAt, "continue");
  Collider(arrow, {L::kControlSize, L::kControlSize});
  // The second continue control: the lower screen, so a tap anywhere on the line moves on.
  SceneObject* area = Object("choice9", group, L::kContinueAreaAt);
  // The area gets a display so that its button has a spriteRenderer just as the arrow's does; with
  // no sprite and alpha 0 it draws nothing, and only the collider counts.
  auto* areaDisplay = area->AddComponent<engine::SpriteDisplay>();
  areaDisplay->Color.a = 0.0f;
  Collider(area, L::kContinueAreaSize);
  SceneObject* okControl = Sprite("choice8", group, L::kOkAt, "ok");
  // The words left of the tick belong to the control: its collider reaches over them.
  const TextBox words = L::kOkWords;
  // The box runs from the left edge of the words to the right edge of the tick. If the words were
  // 2 wide, centred at x -1.5, and the control 1 wide, left would be -2.5 and right 0.5: a box 3
  // wide centred at -1. The centre must shift along with the width, or the box would reach past
  // the tick instead of over the words.
  const float left = L::kOkWordsAt.x - words.Width * 0.5f;
  const float right = L::kControlSize * 0.5f;
  okControl->AddComponent<engine::BoxCollider>(Vector3{(left + right) * 0.5f, 0.0f, 0.0f},
                                               Vector3{right - left, 0.2f, L::kControlSize});
  Label("label", okControl, L::kOkWordsAt, words, kInk, engine::TextAlignment::Center,
        GameSceneTexts::kOk);
  for (SceneObject* control : {arrow, area}) {
    auto* button = control->AddComponent<ContinueButton>();
    button->spriteRenderer = control->GetComponent<engine::SpriteDisplay>();
    // Only the arrow has a normal and a pressed look. The invisible area gets no sprites, since
    // giving it any would serve nothing at alpha 0.
    if (control == arrow) {
      button->normalSprite = Ui("continue");
      button->continuePressedSprite = Ui("continue_pressed");
      continue_ = button;
    }
  }
  ok_ = okControl->AddComponent<OkButton>();
  arrow->SetActive(false);
  area->SetActive(false);
  okControl->SetActive(false);
  pm_->choice7 = arrow;
  pm_->choice8 = okControl;
  pm_->choice9 = area;
  pm_->defaultChoices = group;
}

void SceneBuild::Card() {
  SceneObject* card = Sprite("EndCard", nullptr, {0.0f, L::kCardY, 0.0f}, "end_card");
  // The collider has the card's size, so a tap need not hit the hint's words.
  Collider(card, L::kCardSize);
  pm_->EndTitle = Label("EndTitle", card, L::kEndTitleAt, L::kEndTitle, kRed);
  pm_->EndContent = Label("EndContent", card, L::kEndContentAt, L::kEndContent, kInk,
                          engine::TextAlignment::Left);
  Label("hint", card, {0.0f, 0.1f, -3.45f}, {4.0f, 0.4f, 0.26f}, kInk,
        engine::TextAlignment::Center, GameSceneTexts::kTapToGoOn);
  card->AddComponent<game::EndCard>()->plotManager = pm_;
  pm_->EndCard = card;
  card->SetActive(false);
}

void SceneBuild::Banners() {
  // The widgets' banners, each with a heading of the scene's that says what the name is.
  const auto banner = [this](const char* name, const char* sprite, float z, const char* heading) {
    // The banner comes with its own text label; the scene adds a heading and makes room for it.
    SlideInOut* slide = WidgetPlacement::PlaceBanner(engine_, ui_.get(), name, sprite, z);
    // The heading is 1.4 wide around x -1.35, so it takes the banner from -2.05 to -0.65; the name
    // is moved right to 0.7 to stay clear of it.
    Label("heading", slide->Object(), {-1.35f, 0.1f, 0.2f}, {1.4f, 0.45f, 0.28f}, kRed,
          engine::TextAlignment::Center, heading);
    // The label may be absent; the banner then keeps just its heading.
    if (engine::TextLabel* text = slide->text.Get()) {
      text->Object()->GetTransform().SetLocalPosition({0.7f, 0.1f, 0.22f});
      text->WrapWidth = L::kBanner.Width;
      text->FontSize = L::kBanner.FontSize;
    }
    return slide;
  };
  pm_->newBUG = banner("newBUG", "banner_bug", L::kBugBannerZ, GameSceneTexts::kNewBug);
  pm_->newKEY = banner("newKEY", "banner_key", L::kKeyBannerZ, GameSceneTexts::kNewKey);
}

void SceneBuild::Openings() {
  pm_->introController = WidgetPlacement::PlaceIntro(engine_, ui_.get());
  pm_->judgeAnimation = WidgetPlacement::PlaceJudge(engine_, ui_.get());
}

void SceneBuild::Notes() {
  const auto note = [this](const char* name, const char* text, Color color) {
    SceneObject* object = Sprite(name, nullptr, {0.0f, L::kPopupY, 0.6f}, "note", 40);
    Label("text", object, {0.0f, 0.1f, 0.25f}, {4.4f, 0.6f, 0.4f}, color,
          engine::TextAlignment::Center, text);
    // Showing a note only takes activating it: AutoHide starts from the activation and hides it
    // after its seconds, 1.8 by default.
    object->AddComponent<AutoHide>();
    object->SetActive(false);
    return object;
  };
  pm_->syntxError = note("syntxError", GameSceneTexts::kVerdictBroken, kRed);
  pm_->huifu = note("huifu", GameSceneTexts::kVerdictStands, kInk);
  // A bare line with no plate and no AutoHide, so it stays visible until something deactivates it.
  SceneObject* hint = Object("showPart2Hint", nullptr, {0.0f, L::kPanelY, 5.0f});
  Label("text", hint, {0.0f, 0.0f, 0.0f}, {4.2f, 0.4f, 0.26f}, kRed, engine::TextAlignment::Center,
        GameSceneTexts::kPart2Hint);
  hint->SetActive(false);
  pm_->showPart2Hint = hint;
}

void SceneBuild::Canvas() {
  // The canvas draws its children in the order they are made, so the order of the calls below is
  // the stacking: gauge and top controls lowest, then flash and popup, loop result, settings,
  // history, and the save notice on top.
  SceneObject* canvas = engine_.CreateObject("Canvas");
  canvas->AddComponent<engine::UiCanvas>();
  // The danger gauge, top left: a frame with its red fill.
  SceneObject* gauge =
      UiBox("dangerGauge", canvas, {-355.0f, 900.0f}, {290.0f, 44.0f}, Ui("danger_frame"));
  // The fill is 274 by 30 inside a frame of 290 by 44, which leaves a rim of 8 at the sides and 7
  // above and below.
  SceneObject* fill = UiBox("danger", gauge, {0.0f, 0.0f}, {274.0f, 30.0f}, Ui("danger_fill"));
  pm_->danger = fill->GetComponent<engine::UiImage>();
  // Starts empty; the gauge grows through FillAmount, not through the rectangle's size.
  pm_->danger->FillAmount = 0.0f;
  UiText("label", gauge, {0.0f, -50.0f}, {290.0f, 50.0f}, 40.0f, kRedOnDark,
         GameSceneTexts::kDanger);
  // The top bar's controls, top right: skip, history and settings.
  engine::UiButton* open = ComfortsPlacement::PlaceTopControls(engine_, ui_.get(), canvas, pm_);
  pm_->syntaxErrorFlash = WidgetPlacement::PlaceFlash(engine_, ui_.get(), canvas);
  pm_->syntaxErrorPopup = WidgetPlacement::PlacePopup(engine_, ui_.get(), canvas);
  LoopResult(canvas);
  Settings(canvas);
  // Has to come after Settings, which sets pm_->settingPanel; before it, toActive would be null.
  auto* opener = open->Object()->AddComponent<SimpleButton>();
  opener->toActive = pm_->settingPanel;
  opener->isActive = true;
  opener->SFXName = "ClickContinue";
  // InputBlocked is asked at each click, not at build time: with the settings, the history or the
  // loop result open, the click does nothing.
  open->OnClick.Subscribe([opener, pm = pm_] {
    if (!pm->InputBlocked()) {
      opener->OnClick();
    }
  });
  ComfortsPlacement::PlaceHistory(engine_, ui_.get(), canvas, pm_);
  SaveNotice(canvas);
}

void SceneBuild::LoopResult(SceneObject* canvas) {
  SceneObject* panel =
      UiBox("loopResult", canvas, {0.0f, 0.0f}, {940.0f, 1120.0f}, Ui("result_panel"));
  UiText("title", panel, {0.0f, 430.0f}, {800.0f, 80.0f}, 60.0f, kRed, GameSceneTexts::kResult);
  // The four result lines share this size and stand 100 apart, at y 290, 190, 90 and -10. They are
  // made empty, as their numbers are known only at the end of a loop.
  const Vector2 line{L::kResultLine.Width, L::kResultLine.Height};
  pm_->loopNumText =
      UiText("loopNumText", panel, {0.0f, 290.0f}, line, L::kResultLine.FontSize, kInk);
  pm_->newBugText =
      UiText("newBugText", panel, {0.0f, 190.0f}, line, L::kResultLine.FontSize, kInk);
  pm_->newKeyText = UiText("newKeyText", panel, {0.0f, 90.0f}, line, L::kResultLine.FontSize, kInk);
  pm_->saveCharNumText =
      UiText("saveCharNumText", panel, {0.0f, -10.0f}, line, L::kResultLine.FontSize, kInk);
  // A local copy of the pointer lets the handlers capture the manager; capturing pm_ directly
  // would capture the builder, which is gone by the first click.
  PlotManager* pm = pm_;
  UiControl("newLoop", panel, {0.0f, -220.0f}, {640.0f, 160.0f}, GameSceneTexts::kNewLoop)
      ->OnClick.Subscribe([pm] { pm->NewLoop(); });
  UiControl("toMenu", panel, {0.0f, -410.0f}, {640.0f, 160.0f}, GameSceneTexts::kToMenu)
      ->OnClick.Subscribe([pm] { pm->QuitToMainMenu(); });
  pm_->loopResult = panel;
  panel->SetActive(false);
}

void SceneBuild::Settings(SceneObject* canvas) {
  // Made before the panel so that it is drawn beneath it, yet over the gauge and the top controls
  // made earlier.
  SceneObject* shade = PanelShade::MakeShade(engine_, canvas);
  SceneObject* panel =
      UiBox("settingPanel", canvas, {0.0f, 0.0f}, {1000.0f, 1840.0f}, Ui("result_panel"));
  // Ties the shade to the panel's activation, so whichever control or key opens or closes the
  // panel, the shade follows.
  panel->AddComponent<PanelShade>()->shade = shade;
  UiText("title", panel, {0.0f, 800.0f}, {800.0f, 80.0f}, 60.0f, kRed, GameSceneTexts::kSettings);
  ComfortsPlacement::PlaceSettingsRows(engine_, ui_.get(), panel);
  PlotManager* pm = pm_;
  // The panel's controls in two columns under the player's settings.
  const Vector2 size{440.0f, 150.0f};
  int index = 0;
  // Hands out cells row by row and uses one up per call, so the order of the calls is the layout.
  // Calls 0 and 1 give x -235 and 235 in the first row; call 2 gives x -235 one row lower, at
  // kPanelControlsY - 175. With controls of 440 by 150 that leaves 30 between columns and 25
  // between rows.
  const auto next = [&index] {
    const int at = index++;
    return Vector2{at % 2 == 0 ? -235.0f : 235.0f,
                   ComfortsPlacement::kPanelControlsY - 175.0f * static_cast<float>(at / 2)};
  };
  auto* pause = UiControl("pauseMusic", panel, next(), size, GameSceneTexts::kPauseMusic);
  auto* pauseButton = pause->Object()->AddComponent<SimpleButton>();
  pause->OnClick.Subscribe([pauseButton] { pauseButton->PauseBGM(); });
  auto* resume = UiControl("resumeMusic", panel, next(), size, GameSceneTexts::kResumeMusic);
  auto* resumeButton = resume->Object()->AddComponent<SimpleButton>();
  resume->OnClick.Subscribe([resumeButton] { resumeButton->ResumeBGM(); });
  UiControl("abandonLoop", panel, next(), size, GameSceneTexts::kAbandon)->OnClick.Subscribe([pm] {
    pm->StartStopEvent();
  });
  // Copied because the gallery handlers run long after the build, when the reference in hooks_ may
  // no longer hold.
  const GameSceneHooks hooks = hooks_;
  const auto gallery = [&](const char* name, const char* text, std::string kind) {
    // The inner handler copies hooks and kind; the outer lambda's captures by reference are used
    // only during this function.
    UiControl(name, panel, next(), size, text)->OnClick.Subscribe([hooks, kind] {
      // Calling an empty std::function throws, so a missing hook is logged instead.
      if (hooks.OpenGallery) {
        hooks.OpenGallery(kind);
      } else {
        core::Log::Warning("GameScene: no gallery to open: " + kind);
      }
    });
  };
  gallery("bugGallery", GameSceneTexts::kBugGallery, "bugs");
  gallery("keywordGallery", GameSceneTexts::kKeywordGallery, "keywords");
  gallery("endingGallery", GameSceneTexts::kEndingGallery, "endings");
  // Takes the seventh cell but only its y, three rows down at kPanelControlsY - 525, and centres
  // itself there. That works while six controls come before it: a seventh would get the left cell
  // of this same row and overlap it.
  auto* close = UiControl("close", panel, {0.0f, next().y}, size, GameSceneTexts::kClose);
  auto* closeButton = close->Object()->AddComponent<SimpleButton>();
  closeButton->toActive = panel;
  closeButton->isActive = false;
  closeButton->SFXName = "ClickContinue";
  // Not guarded by InputBlocked as the opener is: the open settings panel itself counts as
  // blocking, so with that check the panel could never be closed from here.
  close->OnClick.Subscribe([closeButton] { closeButton->OnClick(); });
  pm_->settingPanel = panel;
  panel->SetActive(false);
}

void SceneBuild::SaveNotice(SceneObject* canvas) {
  // Over everything of the canvas (a save fails most often as the loop result comes up), below
  // the top controls and above the plates, so that it hides no control while it is up.
  SceneObject* holder = engine_.CreateObject("saveFailedNotice", canvas);
  holder->AddComponent<engine::UiRect>()->AnchoredPosition = L::kSaveNoticeAt;
  SceneObject* panel = UiBox("panel", holder, {0.0f, 0.0f}, L::kSaveNoticeSize, Ui("note"));
  // The component sits on the holder, which stays active, and switches the panel beneath it; on
  // the panel it would be inactive together with it.
  auto* notice = holder->AddComponent<SaveFailedNotice>();
  notice->panel = panel;
  notice->background = panel->GetComponent<engine::UiImage>();
  // Taps pass through the notice to whatever lies beneath it.
  notice->background->RaycastTarget = false;
  notice->text = UiText("text", panel, {0.0f, 0.0f}, {L::kSaveNoticeSize.x - 80.0f, 72.0f},
                        L::kSaveNoticeFontSize, kRed, data::DataManager::kSaveFailedNotice);
  panel->SetActive(false);
}

void SceneBuild::Wire() {
  // Both continue controls are already inactive at this point, so the search has to take in
  // inactive objects too. It reaches the arrow and the tap area alike, while continue_ would give
  // the arrow alone.
  for (ContinueButton* button : managerObject_->GetEngine().FindComponents<ContinueButton>(true)) {
    button->settingPanel = pm_->settingPanel;
    button->loopResult = pm_->loopResult;
    button->historyPanel = pm_->historyPanel;
  }
  ok_->settingPanel = pm_->settingPanel;
  ok_->LoopResult = pm_->loopResult;
  ok_->historyPanel = pm_->historyPanel;
  pm_->returnToMenu = hooks_.ReturnToMenu;
  // Placed on the manager's object, which is never hidden here, so the keys are read whichever
  // panels are showing.
  auto* keys = managerObject_->AddComponent<KeyboardControls>();
  keys->plotManager = pm_;
  keys->continueButton = continue_;
  keys->okButton = ok_;
  keys->settingPanel = pm_->settingPanel;
}

}  // namespace

// The hooks move into the registered callback and live as long as it does, so every later build of
// the scene receives the same ones.
void GameSceneBuilder::Register(engine::Engine& engine, GameSceneHooks hooks) {
  engine.Scenes().Register(kName,
                           [hooks = std::move(hooks)](engine::Engine& e) { Build(e, hooks); });
}

// The builder is a temporary that ends with this statement. The returned manager belongs to its
// scene object, so the caller must not delete it.
PlotManager* GameSceneBuilder::Build(engine::Engine& engine, const GameSceneHooks& hooks) {
  return SceneBuild(engine, hooks).Run();
}

}  // namespace lv::game
