#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/files/FileSystemFolder.h"
#include "core/log/ScopedLogCapture.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "flow/ShuffleRandom.h"
#include "flow/presentation/PlotScreen.h"
#include "game/AtlasSpriteLookup.h"
#include "game/AudioManager.h"
#include "game/GameSounds.h"
#include "game/presentation/PlotManager.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/scene/PlotManagerLocator.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScratchFolder.h"

namespace lv::game::testing {

// How the player plays: by finger, with the mouse alone, or with the keyboard alone.
enum class Hands { Touch, Mouse, Keyboard };

// The headless backend at 60 frames per second, reading the shipped assets.
struct HeadlessRig {
  HeadlessRig() { backend.SetAssetsFolder(LV_ASSETS_DIR); }
  platform::HeadlessBackend backend{1.0 / 60.0};
};

// The game scene on a backend (the rig's), with the game flow on the
// shipped story (or another content folder) and fresh saves, wired as the shell wires it: the
// audio manager kept alive, the locator finding the scene's presentation, the atlas lookup.
// Gestures go through the engine's input model at the screen points of world positions.
template <typename Rig>
class BasicGameSceneTest : public ::testing::Test, protected Rig {
 protected:
  explicit BasicGameSceneTest(std::string content = std::string(LV_ASSETS_DIR) + "/story",
                              std::uint64_t seed = 7)
      : content_(std::move(content)), random_(seed) {
    data::Character::SeedRandom(static_cast<std::uint32_t>(seed));
    engine.SetSeed(static_cast<std::uint32_t>(seed));
    SceneObject* audio = engine.CreateObject("AudioManager");
    audio->AddComponent<AudioManager>(GameSounds::Load(this->backend));
    engine.KeepAlive(audio);
    data_ = std::make_unique<data::DataManager>(engine.Clock(), content_, scratch_.PathOf("saves"),
                                                false);
    flow::GameServices services;
    services.PresentationLocator = &locator_;
    services.Sprites = &sprites_;
    services.Music = AudioManager::Instance();
    services.Random = &random_;
    game_ = std::make_unique<flow::GameManager>(*data_, engine.Clock(), services);
    GameSceneBuilder::Register(engine, {[this] { ++menuReturns; }, {}});
  }

  ~BasicGameSceneTest() override {
    game_.reset();
    data_.reset();
  }

  using SceneObject = engine::SceneObject;

  // Loads the scene and starts the first loop one frame later, as the shell does.
  void EnterScene() {
    engine.Scenes().LoadScene(GameSceneBuilder::kName);
    engine.RunFrames(1);
    pm = engine.FindComponent<PlotManager>();
    ASSERT_NE(pm, nullptr);
    game_->StartNewLoop();
    Settle();
  }

  // Loads the scene without starting a loop: the tests start their own events.
  void LoadSceneOnly() {
    engine.Scenes().LoadScene(GameSceneBuilder::kName);
    engine.RunFrames(1);
    pm = engine.FindComponent<PlotManager>();
    ASSERT_NE(pm, nullptr);
    game_->plotManager = pm->ScreenPtr();
  }

  // How often the effect of that name was played so far.
  int Played(const std::string& name) {
    int n = 0;
    if constexpr (std::is_same_v<Rig, HeadlessRig>) {
      for (const auto& e :
           this->backend.RecordingAudio().EventsOf(platform::AudioEvent::Kind::OneShot)) {
        n += std::filesystem::path(e.Clip).stem() == name ? 1 : 0;
      }
    }
    return n;
  }

  flow::PlotScreen& Screen() { return *pm->Screen(); }
  engine::Camera& Camera() { return *engine::Camera::Main(engine); }
  engine::Vector2 ScreenPoint(const SceneObject* object) {
    return Camera().WorldToScreen(object->GetTransform().Position());
  }
  engine::Vector2 ScreenPoint(engine::Vector3 world) { return Camera().WorldToScreen(world); }

  // Runs frames until the story waits for the player (a control fits) and the panels' moves
  // have ended, or a second at most.
  void Settle(double seconds = 1.0) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
  void Frames(int n) { engine.RunFrames(n); }

  // A tap at a screen point, by finger (press in one frame, release in the next) or mouse.
  void Tap(engine::Vector2 at, bool mouse = false) {
    engine::Input& input = engine.GetInput();
    if (mouse) {
      input.FeedMouseMove(at);
      input.FeedMouseDown(at);
      Frames(1);
      input.FeedMouseUp(at);
    } else {
      input.FeedTouchDown(0, at);
      Frames(1);
      input.FeedTouchUp(0, at);
    }
    Frames(1);
  }
  void Tap(const SceneObject* object, bool mouse = false) { Tap(ScreenPoint(object), mouse); }

  // A finger's drag from one point to another over `steps` frames; released unless told not to.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 12, bool release = true,
            std::int32_t finger = 0) {
    engine::Input& input = engine.GetInput();
    input.FeedTouchDown(finger, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.FeedTouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    if (release) {
      input.FeedTouchUp(finger, to);
      Frames(1);
    }
  }
  // The same drag with the mouse button.
  void MouseDrag(engine::Vector2 from, engine::Vector2 to, int steps = 12) {
    engine::Input& input = engine.GetInput();
    input.FeedMouseMove(from);
    input.FeedMouseDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.FeedMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    input.FeedMouseUp(to);
    Frames(1);
  }
  void Key(const std::string& name) {
    engine.GetInput().FeedKey(name);
    Frames(1);
  }

  Hands hands = Hands::Touch;
  // Drags the token onto the slot showing option index (0-based) and lets go.
  void DragTokenToOption(std::size_t index, bool release = true) {
    const std::optional<std::size_t> slot = Screen().SlotOfOption(index);
    ASSERT_TRUE(slot.has_value()) << "option " << index << " is not shown";
    Drag(ScreenPoint(pm->choice5), ScreenPoint(pm->allChoices[*slot]), 12, release);
  }

  // Plays a terminal player's command with the gestures a person would make.
  void Play(const std::string& command) {
    const bool pick = command.rfind("pick ", 0) == 0;
    const bool known = pick || command == "next" || command == "ok" || command == "card";
    ASSERT_TRUE(known) << "no gesture for " << command;
    if (hands == Hands::Keyboard) {
      // Space is the one control that moves on; a number drags the token to that option.
      Key(pick ? command.substr(5) : "Space");
      Settle(pick ? 1.2 : 0.6);
      return;
    }
    const bool mouse = hands == Hands::Mouse;
    if (command == "next") {
      Tap(pm->choice7, mouse);
    } else if (command == "ok") {
      Tap(pm->choice8, mouse);
    } else if (command == "card") {
      Tap(pm->EndCard, mouse);
    } else if (mouse) {
      const std::optional<std::size_t> slot =
          Screen().SlotOfOption(static_cast<std::size_t>(std::stoi(command.substr(5)) - 1));
      ASSERT_TRUE(slot.has_value()) << command << " is not shown";
      MouseDrag(ScreenPoint(pm->choice5), ScreenPoint(pm->allChoices[*slot]));
    } else {
      DragTokenToOption(static_cast<std::size_t>(std::stoi(command.substr(5)) - 1));
    }
    Settle(0.6);
  }

  data::Player& Player() { return *game_->CurrentPlayer(); }

  core::ScopedLogCapture log;
  engine::Engine engine{this->backend};
  PlotManager* pm = nullptr;
  int menuReturns = 0;

 protected:
  lv::testing::ScratchFolder scratch_;
  core::FileSystemFolder content_;
  flow::ShuffleRandom random_;
  PlotManagerLocator locator_{engine};
  AtlasSpriteLookup sprites_;
  std::unique_ptr<data::DataManager> data_;
  std::unique_ptr<flow::GameManager> game_;
};

using GameSceneTest = BasicGameSceneTest<HeadlessRig>;

}  // namespace lv::game::testing
