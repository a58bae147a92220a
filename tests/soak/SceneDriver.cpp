/*
 * Turns what the scene shows into the next line of input script. The caller runs a frame, calls
 * Look for the player's state and hands a state other than Moving to NextGesture, which builds a
 * tap, drag or key line. NextGesture also stamps gestureFrame_, and Look waits on that stamp so
 * the scene has time to react. NextGesture dereferences what Look found, so no frame may run
 * between the two.
 */
#include "SceneDriver.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "flow/presentation/PlotScreen.h"
#include "game/Game.h"
#include "game/menu/StartButton.h"
#include "game/presentation/PlotManager.h"

namespace lv::soak {

namespace {

// Frames the player leaves the scene after a gesture before looking again.
constexpr std::uint64_t kSettleFrames = 6;
// How long the menu has been on screen before the player reaches for its start control.
constexpr double kMenuLookSeconds = 1.0;
// The drag of the token onto an option.
constexpr double kDragSeconds = 0.2;
constexpr engine::Vector2 kReference{1080.0f, 1920.0f};

std::string Point(engine::Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

}  // namespace

SceneDriver::SceneDriver(engine::Engine& engine, std::uint32_t seed)
    : engine_(engine), random_(seed) {}

// Frames are priced at the current frame's length: at 1/60 s, 60 frames give 1.0. The subtraction
// is unsigned, so frame must not lie ahead of the engine's index.
double SceneDriver::SecondsSince(std::uint64_t frame) const {
  return static_cast<double>(engine_.FrameIndex() - frame) * engine_.DeltaTime();
}

SceneDriver::Where SceneDriver::Look() {
  const engine::SceneManager& scenes = engine_.Scenes();
  // A scene change is noticed by name, so loading the same scene again keeps the old sceneFrame_.
  if (scenes.CurrentSceneName() != sceneName_) {
    sceneName_ = scenes.CurrentSceneName();
    sceneFrame_ = engine_.FrameIndex();
  }
  // A gesture at frame 100 keeps this at Moving through frame 105.
  if (scenes.LoadPending() || engine_.FrameIndex() < gestureFrame_ + kSettleFrames) {
    return Where::Moving;
  }
  if (sceneName_ == game::Game::kMenuScene) {
    const game::StartButton* start = engine_.FindComponent<game::StartButton>();
    const bool ready =
        start != nullptr && !start->Taken() && SecondsSince(sceneFrame_) >= kMenuLookSeconds;
    return ready ? Where::Menu : Where::Moving;
  }
  game::PlotManager* pm =
      sceneName_ == game::Game::kGameScene ? engine_.FindComponent<game::PlotManager>() : nullptr;
  const flow::PlotScreen* screen = pm != nullptr ? pm->Screen() : nullptr;
  // Past kPatience a tween that never ends no longer holds the player back, but a missing screen
  // still does.
  if (screen == nullptr || (!AtRest(*pm) && SecondsSince(gestureFrame_) < kPatience)) {
    return Where::Moving;
  }
  if (screen->CanLeaveResult()) {
    return Where::LoopResult;
  }
  // The same four tests as in PlayingGesture, so Playing promises it at least one move.
  const bool fits = screen->CanEndCard() || screen->CanAdvance() || screen->CanOk() ||
                    screen->DraggableOptionCount() > 0;
  return fits ? Where::Playing : Where::Moving;
}

bool SceneDriver::AtRest(game::PlotManager& pm) {
  return engine_.Tweens().ActiveCount() == 0 && !pm.KeyDragRunning();
}

std::string SceneDriver::NextGesture(Where where) {
  gestureFrame_ = engine_.FrameIndex();
  // Null in a scene without one; it is dereferenced only in the two cases that Look reports after
  // finding it.
  auto* pm = engine_.FindComponent<game::PlotManager>();
  switch (where) {
    case Where::Menu:
      return Tap(
          engine_.FindComponent<game::StartButton>()->Object()->GetComponent<engine::UiRect>());
    case Where::Playing:
      return PlayingGesture(*pm);
    case Where::LoopResult:
      return ResultGesture(*pm);
    case Where::Moving:
      break;
  }
  return "frames 1\n";
}

std::string SceneDriver::PlayingGesture(game::PlotManager& pm) {
  const flow::PlotScreen& screen = *pm.Screen();
  // One hand for the whole choice: the keys one time in four, else the finger.
  const bool keys = Chance(4);
  std::vector<std::string> moves;
  if (screen.CanEndCard()) {
    moves.push_back(keys ? "key Space\n" : Tap(pm.EndCard));
  }
  if (screen.CanAdvance()) {
    moves.push_back(keys ? "key Space\n" : Tap(pm.choice7));
  }
  if (screen.CanOk()) {
    // Space moves on first where it can: OK then has only its control.
    moves.push_back(keys && !screen.CanAdvance() ? "key Space\n" : Tap(pm.choice8));
  }
  // Digits count from one and options from zero, so option 0 is "key 1". The drag target goes by
  // the option's slot, not by i.
  for (std::size_t i = 0; i < screen.DraggableOptionCount(); ++i) {
    const std::optional<std::size_t> slot = screen.SlotOfOption(i);
    moves.push_back(keys ? "key " + std::to_string(i + 1) + "\n"
                         : Drag(pm.choice5, pm.allChoices[*slot]));
  }
  // Each move listed weighs the same: OK and two options get one chance in three each. Using the
  // raw mt19937 output keeps the sequence for a seed the same with every standard library.
  return moves[random_() % moves.size()];
}

std::string SceneDriver::ResultGesture(game::PlotManager& /*pm*/) {
  // One time in ten to the menu, and a quarter of the rest by key: 10% menu, 22.5% Space, 67.5%
  // tap.
  if (Chance(kMenuEvery)) {
    return Tap(engine_.Find("toMenu")->GetComponent<engine::UiRect>());
  }
  return Chance(4) ? "key Space\n" : Tap(engine_.Find("newLoop")->GetComponent<engine::UiRect>());
}

// Takes off the viewport's offset and scale, then flips y, which grows upwards on the engine's
// screen and downwards in the script. With a viewport of 1080 by 1920 at (0, 0), the point (540,
// 480) becomes (540, 1440).
engine::Vector2 SceneDriver::ToReference(engine::Vector2 screen) const {
  // The inverse of the headless backend's mapping of reference pixels onto the screen.
  const engine::Rect vp = engine::Camera::FitViewport(engine_.GetInput().ScreenSize(), kReference);
  return {(screen.x - vp.x) / vp.width * kReference.x,
          (1.0f - (screen.y - vp.y) / vp.height) * kReference.y};
}

std::string SceneDriver::Tap(const engine::SceneObject* object) const {
  const engine::Camera* camera = engine::Camera::Main(engine_);
  return "tap " + Point(ToReference(camera->WorldToScreen(object->GetTransform().Position()))) +
         "\n";
}

std::string SceneDriver::Tap(const engine::UiRect* rect) const {
  const auto* canvas = engine_.FindComponent<engine::UiCanvas>();
  const engine::Rect box = rect->CanvasBounds();
  return "tap " +
         Point(
             ToReference(canvas->CanvasToScreen({box.x + box.width / 2, box.y + box.height / 2}))) +
         "\n";
}

std::string SceneDriver::Drag(const engine::SceneObject* from,
                              const engine::SceneObject* to) const {
  const engine::Camera* camera = engine::Camera::Main(engine_);
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.2f", kDragSeconds);
  return "drag " + Point(ToReference(camera->WorldToScreen(from->GetTransform().Position()))) +
         " " + Point(ToReference(camera->WorldToScreen(to->GetTransform().Position()))) + " " +
         seconds + "\n";
}

}  // namespace lv::soak
