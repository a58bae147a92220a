// The windowed backend on SDL's dummy video driver, which needs no display: a resized window
// changes the screen size the input model sees, and sprites are rasterised again for it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/SpriteTextureCache.h"

namespace lv::platform {
namespace {

constexpr const char* kBackgroundSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'>"
    "<rect width='1080' height='1920' fill='#405060'/></svg>";
// Two colours, so that it is drawn from a texture.
constexpr const char* kPieceSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<rect width='200' height='200' fill='#405060'/><rect width='50' height='50' fill='#ff0000'/>"
    "</svg>";

class SdlBackendWindowTest : public ::testing::Test {
 protected:
  // Runs while backend_ is being initialised, before SetUp, because SDL reads the driver variable
  // when its video part starts. It is static so that it cannot touch the fixture, whose
  // construction is not finished.
  static SdlBackendOptions Options() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackendOptions options;
    options.Size = {540.0f, 960.0f};
    options.AssetsFolder = LV_ASSETS_DIR;
    return options;
  }
  void SetUp() override { ASSERT_TRUE(backend_.Ok()) << backend_.Error(); }
  // SDL has already chosen its driver by now, so clearing the variable does not affect backend_,
  // which is destroyed later.
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  SdlBackend backend_{Options()};
};

TEST_F(SdlBackendWindowTest, AResizedWindowGetsSpritesRasterisedForItsNewSize) {
  engine::Engine engine(backend_);
  engine::SpritePtr background = backend_.SpriteFromSvg("background", kBackgroundSvg);
  // The scene function holds a reference to the sprite, so it must run while this test's local
  // variable is alive.
  engine.Scenes().Register("Scene", [&background](engine::Engine& e) {
    engine::SceneObject* camera = e.CreateObject("camera");
    camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    camera->AddComponent<engine::Camera>();
    e.CreateObject("background")->AddComponent<engine::SpriteDisplay>(background);
  });
  engine.Scenes().LoadScene("Scene");
  // The cast is unchecked and relies on the sprite having been made by this backend.
  auto* image = static_cast<SdlSpriteImage*>(background->BackendData.get());
  // The baseline for the counts below, which are differences, so it does not matter whether
  // creating the sprite already rasterised it.
  const std::size_t atLoad = image->RasterizeCount();

  engine.RunFrames(2);
  EXPECT_EQ(engine.GetInput().ScreenSize(), engine::Vector2(540.0f, 960.0f));
  EXPECT_EQ(image->RasterizeCount(), atLoad + 1) << "made once for a 960 pixel high screen";
  engine.RunFrames(2);
  EXPECT_EQ(image->RasterizeCount(), atLoad + 1) << "and kept while the size stays";

  // The engine learns of the new size only by handling the window's events, so frames must run
  // before the checks.
  SDL_SetWindowSize(backend_.Window(), 720, 1280);
  engine.RunFrames(2);
  EXPECT_EQ(engine.GetInput().ScreenSize(), engine::Vector2(720.0f, 1280.0f));
  EXPECT_EQ(image->RasterizeCount(), atLoad + 2) << "made again for the larger window";
}

// A window that already shows the frame's picture is not drawn again: a still screen costs no
// drawing, until something in it moves or the window itself changes.
TEST_F(SdlBackendWindowTest, AStillScreenIsDrawnOnlyWhenItChanges) {
  engine::Engine engine(backend_);
  // Filled in by the scene function, so that the test can move the object once the scene is
  // loaded.
  engine::SceneObject* piece = nullptr;
  engine.Scenes().Register("Scene", [&](engine::Engine& e) {
    engine::SceneObject* camera = e.CreateObject("camera");
    camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    camera->AddComponent<engine::Camera>();
    piece = e.CreateObject("piece");
    piece->AddComponent<engine::SpriteDisplay>(backend_.SpriteFromSvg("piece", kBackgroundSvg));
  });
  engine.Scenes().LoadScene("Scene");
  engine.RunFrames(5);  // the window's own first events may ask for a few drawings
  // Taken after the first frames have passed; from here on, only differences from this count
  // matter.
  const std::uint64_t settled = backend_.FramesDrawn();
  ASSERT_GE(settled, 1u);
  engine.RunFrames(5);
  EXPECT_EQ(backend_.FramesDrawn(), settled) << "nothing changed";

  // The window's clock is real: a long move changes the picture a little in every frame.
  auto move = engine.Tweens().MoveX(piece, 1.0f, 1000.0f);
  engine.RunFrames(4);
  EXPECT_EQ(backend_.FramesDrawn(), settled + 4) << "one drawing per frame while it moves";
  // The tween would otherwise go on changing the picture, and the count could not settle again.
  move->Kill();
  engine.RunFrames(5);
  EXPECT_EQ(backend_.FramesDrawn(), settled + 4) << "and none once it stands still";

  const std::uint64_t still = backend_.FramesDrawn();
  SDL_SetWindowSize(backend_.Window(), 720, 1280);
  // A single frame is enough to both notice the resize and draw for it, though nothing in the
  // scene has moved.
  engine.RunFrames(1);
  EXPECT_EQ(backend_.FramesDrawn(), still + 1) << "a changed window is drawn again";
}

// A still screen draws no frames, so counting drawn frames alone would keep the textures of
// what was shown before it for as long as it stands (the menu's, on a loop's first line): once it
// has stood a while, the textures not in its picture go.
TEST_F(SdlBackendWindowTest, AScreenStandingStillLetsGoOfTheTexturesNotInItsPicture) {
  engine::Engine engine(backend_);
  const engine::SpritePtr staying = backend_.SpriteFromSvg("staying", kPieceSvg);
  const engine::SpritePtr leaving = backend_.SpriteFromSvg("leaving", kPieceSvg);
  engine::SceneObject* left = nullptr;
  engine.Scenes().Register("Scene", [&](engine::Engine& e) {
    engine::SceneObject* camera = e.CreateObject("camera");
    camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    camera->AddComponent<engine::Camera>();
    e.CreateObject("staying")->AddComponent<engine::SpriteDisplay>(staying);
    left = e.CreateObject("leaving");
    left->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    left->AddComponent<engine::SpriteDisplay>(leaving);
  });
  engine.Scenes().LoadScene("Scene");
  engine.RunFrames(5);
  auto& stays = *static_cast<SdlSpriteImage*>(staying->BackendData.get());
  auto& goes = *static_cast<SdlSpriteImage*>(leaving->BackendData.get());
  ASSERT_EQ(backend_.Textures()->ImagesHeld(), 2u);

  left->SetActive(false);
  engine.RunFrames(3);
  const std::uint64_t drawn = backend_.FramesDrawn();
  EXPECT_EQ(goes.TextureCount(), 1u) << "kept while the screen has only just changed";

  std::this_thread::sleep_for(std::chrono::milliseconds(SdlBackend::kStillBeforeRelease + 100));
  engine.RunFrames(2);
  EXPECT_EQ(goes.TextureCount(), 0u) << "let go once the screen has stood still";
  EXPECT_EQ(stays.TextureCount(), 1u) << "what the picture shows stays";
  EXPECT_EQ(backend_.Textures()->ImagesHeld(), 1u);
  EXPECT_EQ(backend_.FramesDrawn(), drawn) << "and the still picture is not drawn again for it";

  const std::size_t made = goes.RasterizeCount();
  left->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(goes.TextureCount(), 1u);
  EXPECT_EQ(goes.RasterizeCount(), made + 1) << "made again when it is shown again";
  EXPECT_EQ(stays.RasterizeCount(), 1u);
}

// A scene's art goes with the scene: the textures the next scene does not draw are let go in its
// first frame, not after the frames that the rule for art gone from the screen waits for.
TEST_F(SdlBackendWindowTest, TheTexturesOfAReplacedSceneGoInTheNextScenesFirstFrame) {
  engine::Engine engine(backend_);
  const engine::SpritePtr shared = backend_.SpriteFromSvg("shared", kPieceSvg);
  const engine::SpritePtr menuOnly = backend_.SpriteFromSvg("menu only", kPieceSvg);
  const engine::SpritePtr gameOnly = backend_.SpriteFromSvg("game only", kPieceSvg);
  const auto scene = [&](const engine::SpritePtr& own) {
    return [&shared, own](engine::Engine& e) {
      engine::SceneObject* camera = e.CreateObject("camera");
      camera->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
      camera->AddComponent<engine::Camera>();
      e.CreateObject("shared")->AddComponent<engine::SpriteDisplay>(shared);
      engine::SceneObject* piece = e.CreateObject("own");
      piece->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
      piece->AddComponent<engine::SpriteDisplay>(own);
    };
  };
  engine.Scenes().Register("Menu", scene(menuOnly));
  engine.Scenes().Register("Game", scene(gameOnly));
  engine.Scenes().LoadScene("Menu");
  engine.RunFrames(3);
  auto& both = *static_cast<SdlSpriteImage*>(shared->BackendData.get());
  auto& menu = *static_cast<SdlSpriteImage*>(menuOnly->BackendData.get());
  auto& game = *static_cast<SdlSpriteImage*>(gameOnly->BackendData.get());
  ASSERT_EQ(menu.TextureCount(), 1u);

  engine.Scenes().LoadScene("Game");
  const std::uint64_t drawn = backend_.FramesDrawn();
  engine.RunFrames(1);
  ASSERT_EQ(backend_.FramesDrawn(), drawn + 1) << "the new scene's first frame was drawn";
  EXPECT_EQ(menu.TextureCount(), 0u) << "the old scene's own art is gone at once";
  EXPECT_EQ(game.TextureCount(), 1u);
  EXPECT_EQ(both.TextureCount(), 1u);
  EXPECT_EQ(both.RasterizeCount(), 1u) << "art both scenes show is kept, not made again";
  EXPECT_EQ(backend_.Textures()->ImagesHeld(), 2u);

  // Later frames of the same scene follow the usual rule again: art that leaves the screen stays
  // a while, in case it comes back.
  engine.Scenes().LoadScene("Game");
  engine.RunFrames(1);
  engine.Find("own")->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(game.TextureCount(), 1u);
}

// The first frames of the program (the boot scene's, before the menu) have nothing to show: the
// new window is left as it opened until a frame has something in it.
TEST_F(SdlBackendWindowTest, ANewWindowIsFirstDrawnWhenAFrameHasSomethingToShow) {
  engine::DrawList empty;
  backend_.Present(empty);
  backend_.Present(empty);
  EXPECT_EQ(backend_.FramesDrawn(), 0u);
  engine::DrawList shown;
  shown.Ui.emplace_back();
  shown.Ui.back().Kind = engine::DrawKind::UiImage;
  backend_.Present(shown);
  EXPECT_EQ(backend_.FramesDrawn(), 1u);
  backend_.Present(empty);
  EXPECT_EQ(backend_.FramesDrawn(), 2u) << "once drawn, an empty frame is drawn too";
}

// Frames are paced to the frame rate the screen asks for once there is a picture to keep at
// it; the frames before the first picture (the start) run back to back.
TEST_F(SdlBackendWindowTest, FramesAreHeldToTheRateLimitOnlyOnceAPictureIsShown) {
  constexpr double kLimit = 1.0 / 30.0;
  backend_.LimitFrameRate(30.0);
  backend_.BeginFrame();  // the first frame has no frame before it to measure from
  const double beforeAnyPicture = backend_.BeginFrame();
  EXPECT_LT(beforeAnyPicture, kLimit / 2.0) << "nothing shown yet: the frame was not held";

  engine::DrawList shown;
  shown.Ui.emplace_back();
  shown.Ui.back().Kind = engine::DrawKind::UiImage;
  backend_.Present(shown);
  ASSERT_EQ(backend_.FramesDrawn(), 1u);
  // SDL_Delay counts whole milliseconds, so a held frame may end a fraction of one early.
  EXPECT_GE(backend_.BeginFrame(), kLimit - 0.001) << "held to 30 frames a second";
}

TEST_F(SdlBackendWindowTest, ClosingTheWindowEndsTheRun) {
  engine::Engine engine(backend_);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The event waits in SDL's queue until the next step collects it, and that same step must then
  // report that the run is over.
  SDL_PushEvent(&quit);
  EXPECT_FALSE(engine.Step());
}

TEST_F(SdlBackendWindowTest, TheWindowStateToRememberKeepsTheSizeFromBeforeFullScreen) {
  ASSERT_TRUE(backend_.CurrentWindowState());
  EXPECT_EQ(backend_.CurrentWindowState()->Size, engine::Vector2(540.0f, 960.0f));
  SDL_SetWindowSize(backend_.Window(), 600, 1000);
  // Read directly after the resize with no engine step between, so the state follows the window
  // itself and not the events handled in a frame.
  EXPECT_EQ(backend_.CurrentWindowState()->Size, engine::Vector2(600.0f, 1000.0f));
  EXPECT_FALSE(backend_.CurrentWindowState()->Fullscreen);

  ASSERT_TRUE(backend_.SetFullscreen(true));
  EXPECT_TRUE(backend_.CurrentWindowState()->Fullscreen);
  // The remembered size stays that of the normal window, so leaving full screen or starting again
  // can bring it back instead of the size of the display.
  EXPECT_EQ(backend_.CurrentWindowState()->Size, engine::Vector2(600.0f, 1000.0f));
}

TEST_F(SdlBackendWindowTest, GoingToTheBackgroundIsToldOnceEachTimeBeforeTheLoopWaits) {
  engine::Engine engine(backend_);
  int told = 0;
  // The handler counts its calls through a reference, so the counter must live as long as events
  // are being handled.
  backend_.SetBackgroundHandler([&told] { ++told; });
  // Both events are queued before the step, so the return to the foreground is already waiting and
  // the step can finish instead of staying in the background. SDL copies each pushed event, so the
  // loop's local variable may go.
  for (const auto type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
  EXPECT_TRUE(engine.Step());
  EXPECT_EQ(told, 1) << "even when the app came back in the same batch of events";
  // No new events are queued here, so the count has to stay as it is.
  EXPECT_TRUE(engine.Step());
  EXPECT_EQ(told, 1) << "once for each time";
  // A second trip to the background must be told again: the handler stays installed and is not
  // used up by the first call.
  SDL_Event again{};
  again.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&again);
  SDL_Event back{};
  back.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&back);
  EXPECT_TRUE(engine.Step());
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace lv::platform
