/*
 * Assembles the top bar, the history panel and the settings rows from rectangles, images, labels
 * and buttons, and connects their clicks to the components that act on them. Each entry point
 * makes a short-lived piece builder and leaves behind only scene objects. The history control is
 * created with the top bar but gets its click handler when the history panel is placed, which
 * finds it on the canvas by name, so the top bar has to come first, on the same canvas. The click
 * handlers keep raw pointers to components and the plot manager, which must therefore outlive the
 * buttons.
 */
#include "game/comforts/ComfortsPlacement.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/comforts/HistoryPanel.h"
#include "game/comforts/PlayerComforts.h"
#include "game/comforts/SettingsControls.h"
#include "game/comforts/SkipButton.h"
#include "game/presentation/PanelShade.h"
#include "game/presentation/PlotManager.h"
#include "game/scene/GameSceneTexts.h"

namespace lv::game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr Color kInk{0.169f, 0.149f, 0.133f, 1.0f};
constexpr Color kRed{0.702f, 0.149f, 0.118f, 1.0f};
constexpr Color kPaper{0.937f, 0.902f, 0.824f, 1.0f};
constexpr Color kScrollThumb{0.42f, 0.353f, 0.282f, 0.8f};
constexpr float kLabelSize = 44.0f;

// The UI pieces the comforts are made of, on the canvas (UI units, origin at the centre).
class ComfortsUi {
 public:
  // Neither argument is owned. The atlas may be null: the pieces are then built all the same, with
  // images that have no sprite.
  ComfortsUi(engine::Engine& engine, engine::SpriteAtlas* ui) : engine_(engine), ui_(ui) {}

  engine::SpritePtr Sprite(const char* name) const {
    return ui_ != nullptr ? ui_->FindOrWarn(name) : nullptr;
  }
  engine::UiRect* Rect(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* object = engine_.CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::UiRect>();
    rect->AnchoredPosition = at;
    rect->Size = size;
    return rect;
  }
  SceneObject* Box(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                   const char* sprite) {
    SceneObject* object = Rect(name, parent, at, size)->Object();
    object->AddComponent<engine::UiImage>()->Sprite = Sprite(sprite);
    return object;
  }
  engine::TextLabel* Text(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                          float fontSize, Color color, std::string text = {}) {
    SceneObject* object = Rect(name, parent, at, size)->Object();
    auto* label = object->AddComponent<engine::TextLabel>(std::move(text));
    label->FontSize = fontSize;
    label->Color = color;
    return label;
  }
  // A button with its label, centred on the plate.
  engine::UiButton* Control(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                            const char* text, engine::TextLabel** label = nullptr) {
    // The label box is 40 units narrower than the plate, 20 on each side: the 440 wide close
    // button gets a 400 wide label.
    return Control(name, parent, at, size, text, {size.x - 40.0f, kLabelSize}, label);
  }
  // The same with the label's box width and font size given (the narrow top bar's controls).
  engine::UiButton* Control(const char* name, SceneObject* parent, Vector2 at, Vector2 size,
                            const char* text, Vector2 labelWidthAndSize,
                            engine::TextLabel** label = nullptr) {
    SceneObject* object = Box(name, parent, at, size, "button");
    engine::TextLabel* shown = Text("label", object, {0.0f, 0.0f}, {labelWidthAndSize.x, 60.0f},
                                    labelWidthAndSize.y, kPaper, text);
    // Written only when the caller asks for the label, as the skip control does to hand it to its
    // component.
    if (label != nullptr) {
      *label = shown;
    }
    return object->AddComponent<engine::UiButton>();
  }

 private:
  engine::Engine& engine_;
  engine::SpriteAtlas* ui_;
};

HistoryPanel* BuildHistory(ComfortsUi& ui, engine::Engine& engine, SceneObject* canvas,
                           PlotManager* pm) {
  SceneObject* holder = engine.CreateObject("history", canvas);
  // The component sits on the holder, which stays active, while the panel below it is what gets
  // hidden.
  auto* history = holder->AddComponent<HistoryPanel>();
  SceneObject* shade = PanelShade::MakeShade(engine, holder);
  SceneObject* panel =
      ui.Box("historyPanel", holder, {0.0f, 0.0f}, {1000.0f, 1840.0f}, "result_panel");
  panel->AddComponent<PanelShade>()->shade = shade;
  ui.Text("title", panel, {0.0f, 830.0f}, {800.0f, 80.0f}, 60.0f, kRed, HistoryPanel::kTitle);
  // Centred at 20 and 1480 tall, the list spans -720 to 760. That keeps it clear of the title,
  // whose box starts at 790, and of the close button, whose top edge is at -745.
  engine::UiRect* viewport = ui.Rect("list", panel, {0.0f, 20.0f}, {900.0f, 1480.0f});
  viewport->ClipChildren = true;
  engine::UiRect* content = ui.Rect("entries", viewport->Object(), {0.0f, 0.0f}, {860.0f, 0.0f});
  // Anchor and pivot both at the top centre pin the top edge of the content to the top of the
  // viewport, so height added to the initial 0 extends downwards.
  content->AnchorMin = content->AnchorMax = {0.5f, 1.0f};
  content->Pivot = {0.5f, 1.0f};
  engine::UiRect* thumb = ui.Rect("scrollThumb", viewport->Object(), {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* thumbImage = thumb->Object()->AddComponent<engine::UiImage>();
  thumbImage->Color = kScrollThumb;
  // The thumb only shows a position and must not take pointer hits from the list under it.
  thumbImage->RaycastTarget = false;
  thumb->Object()->SetActive(false);
  ui.Control("close", panel, {0.0f, -820.0f}, {440.0f, 150.0f}, ComfortsPlacement::kClose)
      ->OnClick.Subscribe([history] { history->Close(); });
  history->plotManager = pm;
  history->panel = panel;
  // The pointer is copied now, so the plot manager must already have its settings panel; one
  // assigned later would not reach the history panel.
  history->settingPanel = pm->settingPanel;
  history->viewport = viewport;
  history->content = content;
  history->scrollThumb = thumb;
  history->canvas = canvas->GetComponent<engine::UiCanvas>();
  panel->SetActive(false);
  return history;
}

}  // namespace

engine::UiButton* ComfortsPlacement::PlaceTopControls(engine::Engine& engine,
                                                      engine::SpriteAtlas* ui, SceneObject* canvas,
                                                      PlotManager* pm) {
  ComfortsUi pieces(engine, ui);
  // Room for "Ctrl", the widest label the skip control shows.
  const Vector2 label{kTopControlSize.x - 12.0f, kTopLabelSize};
  // With controls 104 wide, settings spans 428 to 532, history 319 to 423 and skip 210 to 314. The
  // skip control thus ends exactly on the limit of 210, and widening the controls or moving them
  // left would cross it.
  engine::UiButton* settings = pieces.Control("settings", canvas, kSettingsAt, kTopControlSize,
                                              GameSceneTexts::kSettings, label);
  engine::TextLabel* skipLabel = nullptr;
  engine::UiButton* skip = pieces.Control("skip", canvas, kSkipAt, kTopControlSize,
                                          SkipButton::kSkip, label, &skipLabel);
  auto* skipButton = skip->Object()->AddComponent<SkipButton>();
  skipButton->plotManager = pm;
  skipButton->label = skipLabel;
  skip->OnClick.Subscribe([skipButton] { skipButton->Press(); });
  // Left without a click handler, as the history panel does not exist yet. The name is the link to
  // PlaceHistory and must match the one looked up there.
  pieces.Control("historyControl", canvas, kHistoryAt, kTopControlSize, kHistoryControl, label);
  // Without a comforts instance the plot manager's readLines stays as it was. Otherwise it points
  // into that instance, which must outlive its use.
  if (PlayerComforts* comforts = PlayerComforts::Instance()) {
    pm->readLines = &comforts->ReadLines();
  }
  return settings;
}

HistoryPanel* ComfortsPlacement::PlaceHistory(engine::Engine& engine, engine::SpriteAtlas* ui,
                                              SceneObject* canvas, PlotManager* pm) {
  ComfortsUi pieces(engine, ui);
  HistoryPanel* history = BuildHistory(pieces, engine, canvas, pm);
  if (SceneObject* control = canvas->FindChild("historyControl")) {
    control->GetComponent<engine::UiButton>()->OnClick.Subscribe([history, pm] {
      // Checked at each click, not when wiring, so the control follows the current state of the
      // screen.
      if (!pm->InputBlocked()) {
        history->Open();
      }
    });
  }
  // The panel is handed over, not its holder: the holder is never switched off here, so its active
  // state would not tell whether the history is open.
  pm->historyPanel = history->panel;
  return history;
}

SettingsControls* ComfortsPlacement::PlaceSettingsRows(engine::Engine& engine,
                                                       engine::SpriteAtlas* ui,
                                                       SceneObject* settingPanel) {
  ComfortsUi pieces(engine, ui);
  SceneObject* rows =
      pieces.Rect("comforts", settingPanel, {0.0f, 0.0f}, {1000.0f, 1840.0f})->Object();
  auto* controls = rows->AddComponent<SettingsControls>();
  const Vector2 step{150.0f, 150.0f};
  for (std::size_t i = 0; i < SettingsControls::kRowCount; ++i) {
    // Rows go downwards from 620 in steps of 170: row 1 is at 450 and row 3 at 110.
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    const auto row = static_cast<SettingsControls::Row>(i);
    pieces.Text("name", rows, {-300.0f, y}, {340.0f, 60.0f}, kLabelSize, kInk,
                SettingsControls::kRowNames[i]);
    // Across a row the pieces just touch: the name ends at -130, the minus button covers -75 to
    // 75, the value 75 to 325 and the plus button 325 to 475. Widening the value box would overlap
    // both buttons. The row is captured by value, so each button keeps its own.
    pieces.Control("down", rows, {0.0f, y}, step, "－")->OnClick.Subscribe([controls, row] {
      controls->Step(row, -1);
    });
    // The label starts empty and is stored under the row's index, the same number the buttons pass
    // to Step.
    controls->values[i] =
        pieces.Text("value", rows, {200.0f, y}, {250.0f, 60.0f}, kLabelSize, kRed);
    pieces.Control("up", rows, {400.0f, y}, step, "＋")->OnClick.Subscribe([controls, row] {
      controls->Step(row, 1);
    });
  }
  return controls;
}

}  // namespace lv::game
