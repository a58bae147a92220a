#include "game/menu/MenuScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/menu/AlphaLooperUI.h"
#include "game/menu/DecorationFramePace.h"
#include "game/menu/FloatingParticleLooperLite.h"
#include "game/menu/ImageMoverGroup.h"
#include "game/menu/LogoAnim.h"
#include "game/menu/MenuControls.h"
#include "game/menu/ParallaxUI.h"
#include "game/menu/StartButton.h"
#include "game/menu/UiPieces.h"

namespace lv::game {
namespace {

using engine::Vector2;

struct Art {
  engine::SpriteAtlasPtr ui;
  engine::SpritePtr Ui(const char* name) const { return ui->FindOrWarn(name); }
};

// The menu's ground: a sky and a floor of two flat colours, with the moon, the open book and the
// red lamp drawn over them as pieces of their own (a picture of the whole screen would be a
// screen-sized texture of mostly two colours). Positions are those of the 1080 x 1920 picture
// they were drawn in: (left, top, width, height) from its top left corner, the boxes that
// tools/make-sprites.py cuts the pieces to (MENU_*_BOX), which must stay the same.
void BuildGround(engine::Engine& engine, engine::SceneObject* canvas, const Art& art) {
  UiPieces::Image(UiPieces::Fill(engine, "Background", canvas), nullptr, UiPieces::kInkSoft);
  const auto piece = [&](const char* name, float left, float top, float width, float height) {
    return UiPieces::Rect(engine, name, canvas, {width, height},
                          {left + width * 0.5f - 540.0f, 960.0f - top - height * 0.5f});
  };
  UiPieces::Image(piece("Floor", 0.0f, 1250.0f, 1080.0f, 670.0f), nullptr, UiPieces::kInk);
  UiPieces::Image(piece("Moon", 228.0f, 308.0f, 624.0f, 624.0f), art.Ui("menu_moon"));
  UiPieces::Image(piece("Book", 164.0f, 1164.0f, 752.0f, 432.0f), art.Ui("menu_book"));
  UiPieces::Image(piece("Lamp", 820.0f, 1080.0f, 80.0f, 80.0f), art.Ui("menu_lamp"));
}

// Clouds and mountains a little wider than the screen (their art is scaled by 1160 / 1080), so
// that their parallax shift never shows an edge. Each cloud and the mountains are cut to what
// they cover: (centre x, centre y, width, height) in the layer's rectangle.
void BuildLayers(engine::Engine& engine, engine::SceneObject* canvas, const Art& art) {
  engine::UiRect* clouds =
      UiPieces::Rect(engine, "Clouds", canvas, {1160.0f, 430.0f}, {0.0f, 610.0f});
  UiPieces::Image(
      UiPieces::Rect(engine, "Left", clouds->Object(), {503.0f, 144.0f}, {-290.0f, -61.3f}),
      art.Ui("menu_cloud_left"));
  UiPieces::Image(
      UiPieces::Rect(engine, "Right", clouds->Object(), {493.0f, 144.0f}, {306.1f, -14.0f}),
      art.Ui("menu_cloud_right"));
  engine::UiRect* mountains =
      UiPieces::Rect(engine, "Mountains", canvas, {1160.0f, 496.0f}, {0.0f, -724.2f});
  UiPieces::Image(mountains, art.Ui("menu_mountains"));
  auto* parallax = canvas->AddComponent<ParallaxUI>();
  parallax->layers = {{clouds, 0.3f, {}}, {mountains, 0.15f, {}}};
  // The tilt where the device has a gyroscope (a phone), the pointer elsewhere.
  parallax->useGyro = true;
}

// Pages and ink drops that enter from the right and leave on the left, each at its own pace.
void BuildFloatingPieces(engine::Engine& engine, engine::SceneObject* canvas, const Art& art) {
  struct Piece {
    const char* sprite;
    Vector2 size;
    Vector2 start;
    float duration;
    float amplitude;
    float period;
  };
  // Different starts, durations and periods keep the pieces from moving as one block. The columns
  // follow Piece: sprite, size, start, seconds per drift, bob height and seconds per bob.
  const Piece pieces[] = {{"float_page", {120.0f, 160.0f}, {640.0f, 150.0f}, 16.0f, 30.0f, 3.0f},
                          {"float_ink", {80.0f, 80.0f}, {1000.0f, 520.0f}, 13.0f, 24.0f, 2.2f},
                          {"float_page", {90.0f, 120.0f}, {1300.0f, -110.0f}, 21.0f, 36.0f, 3.6f},
                          {"float_ink", {60.0f, 60.0f}, {760.0f, -420.0f}, 17.0f, 20.0f, 1.8f}};
  // The pieces share one parent and one looper, which holds a layer for each of them.
  engine::SceneObject* group = UiPieces::Fill(engine, "Floating", canvas)->Object();
  auto* looper = group->AddComponent<FloatingParticleLooperLite>();
  int n = 0;
  for (const Piece& piece : pieces) {
    engine::UiRect* rect =
        UiPieces::Rect(engine, "Piece " + std::to_string(++n), group, piece.size, piece.start);
    UiPieces::Image(rect, art.Ui(piece.sprite));
    // Fields not set below keep their defaults, so randomPhase stays true and each piece bobs with
    // its own offset.
    ParticleLayer layer;
    layer.particle = rect->Object();
    layer.useUI = true;
    // Far enough to leave the screen on the left before jumping back.
    layer.moveDistance = piece.start.x + 700.0f;
    // Because the distance is the start plus 700, each drift ends at x = -700 wherever it began.
    // The first page covers 640 + 700 = 1340 units in 16 s, about 84 a second; the first ink drop
    // covers 1700 in 13 s, about 131 a second.
    layer.moveDuration = piece.duration;
    layer.verticalAmplitude = piece.amplitude;
    layer.verticalPeriod = piece.period;
    looper->layers.push_back(layer);
  }
}

// Returns the title's invisible plate rather than a visible part, because ImageMoverGroup moves an
// object through its UiImage.
engine::UiImage* BuildTitle(engine::Engine& engine, engine::SceneObject* canvas, const Art& art) {
  engine::UiRect* title = UiPieces::Rect(engine, "Title", canvas, {960.0f, 420.0f}, {0.0f, 330.0f});
  // No sprite and a clear colour: the image is there as a handle for the move, and the texts and
  // the seal travel with it as children.
  engine::UiImage* plate = UiPieces::Image(title, nullptr, engine::Color::Clear());
  UiPieces::Text(UiPieces::Rect(engine, "Name", title->Object(), {960.0f, 190.0f}, {0.0f, 70.0f}),
                 "《轮回判词》", 128.0f);
  UiPieces::Text(
      UiPieces::Rect(engine, "Subtitle", title->Object(), {960.0f, 70.0f}, {0.0f, -90.0f}),
      "一夜一判词，判词可改写", 48.0f, UiPieces::kInkSoft);
  // The seal stamps the title as the menu opens, under the subtitle, and fades.
  engine::UiRect* seal =
      UiPieces::Rect(engine, "Logo", title->Object(), {200.0f, 200.0f}, {0.0f, -260.0f});
  // LogoAnim sits on the seal's own object, so when it deactivates that object at the end, the
  // title and its texts stay.
  auto* logo = seal->Object()->AddComponent<LogoAnim>();
  logo->logoImage = UiPieces::Image(seal, art.Ui("logo_seal"));
  return plate;
}

// The leave question, hidden until escape or the back key asks it.
engine::SceneObject* BuildQuitDialog(engine::Engine& engine, engine::SceneObject* canvas,
                                     MenuControls* controls, const Art& art) {
  // The dialog fills the canvas and dims the menu with ink at 60 percent; the paper plate in its
  // centre holds the question and both answers.
  engine::UiRect* dialog = UiPieces::Fill(engine, "QuitDialog", canvas);
  UiPieces::Image(dialog, nullptr, UiPieces::kInk.WithAlpha(0.6f), true);
  engine::UiRect* plate = UiPieces::Rect(engine, "Plate", dialog->Object(), {820.0f, 480.0f}, {});
  UiPieces::Image(plate, nullptr, UiPieces::kPaper, true);
  UiPieces::Text(
      UiPieces::Rect(engine, "Question", plate->Object(), {760.0f, 120.0f}, {0.0f, 100.0f}),
      "要离开游戏吗？", 56.0f);
  // The callbacks keep a plain pointer to the controls, which live on the canvas above these
  // buttons, so the controls must not be removed while the buttons can still be pressed.
  UiPieces::Button(engine, "Leave", plate->Object(), {300.0f, UiPieces::kMinTouch},
                   {-190.0f, -100.0f}, art.Ui("button"), "离开", [controls] { controls->Leave(); });
  UiPieces::Button(engine, "Stay", plate->Object(), {300.0f, UiPieces::kMinTouch},
                   {190.0f, -100.0f}, art.Ui("button"), "留下", [controls] { controls->Stay(); });
  // MenuControls reads this active flag to tell whether the question is open. Left active, the
  // first back press would count as staying and the start key would be ignored.
  dialog->Object()->SetActive(false);
  return dialog->Object();
}

}  // namespace

void MenuScene::Build(engine::Engine& engine) {
  const Art art{engine.GetBackend().LoadAtlas("ui")};
  // The main camera of the game's geometry; the menu itself is all on the canvas.
  engine::SceneObject* camera = engine.CreateObject("Main Camera");
  camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
  camera->AddComponent<engine::Camera>();
  engine::SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::UiCanvas>();
  // The seal's fades are the first motion the player sees: drawn at the display's rate.
  canvas->AddComponent<DecorationFramePace>()->openingSeconds = LogoAnim::kShownSeconds;
  BuildGround(engine, canvas, art);
  BuildLayers(engine, canvas, art);
  BuildFloatingPieces(engine, canvas, art);
  engine::UiImage* title = BuildTitle(engine, canvas, art);

  // The start button over a red glow that pulses; both slide away with their group.
  engine::UiRect* startGroup =
      UiPieces::Rect(engine, "StartGroup", canvas, {540.0f, 200.0f}, {0.0f, -260.0f});
  engine::UiImage* startPlate = UiPieces::Image(startGroup, nullptr, engine::Color::Clear());
  engine::UiRect* glow = UiPieces::Fill(engine, "Glow", startGroup->Object());
  auto* pulse = glow->Object()->AddComponent<AlphaLooperUI>();
  pulse->targetImage = UiPieces::Image(glow, art.Ui("button"), UiPieces::kRed.WithAlpha(0.8f));
  engine::UiButton* start =
      UiPieces::Button(engine, "StartButton", startGroup->Object(), {480.0f, 168.0f}, {},
                       art.Ui("button"), "开始", nullptr);
  auto* startButton = start->Object()->AddComponent<StartButton>();
  start->OnClick.Subscribe([startButton] { startButton->OnStartButtonClicked(); });

  auto* controls = canvas->AddComponent<MenuControls>();
  controls->startButton = start;
  controls->galleryParent = canvas;
  engine::UiRect* galleryGroup =
      UiPieces::Rect(engine, "GalleryGroup", canvas, {400.0f, 160.0f}, {0.0f, -480.0f});
  engine::UiImage* galleryPlate = UiPieces::Image(galleryGroup, nullptr, engine::Color::Clear());
  UiPieces::Button(engine, "GalleryButton", galleryGroup->Object(), {360.0f, UiPieces::kMinTouch},
                   {}, art.Ui("button"), "图鉴", [controls] { controls->OpenGalleries(); });

  auto* movers = canvas->AddComponent<ImageMoverGroup>();
  movers->images[0] = {title, {0.0f, 1400.0f}, 0.7f, engine::Ease::InOutSine};
  movers->images[1] = {startPlate, {0.0f, -1300.0f}, 0.7f, engine::Ease::InOutSine};
  movers->images[2] = {galleryPlate, {0.0f, -1300.0f}, 0.7f, engine::Ease::InOutSine};
  startButton->imageMoverGroup = movers;

  controls->quitDialog = BuildQuitDialog(engine, canvas, controls, art);
}

}  // namespace lv::game
