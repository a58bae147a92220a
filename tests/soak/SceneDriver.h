#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/math/Vector2.h"

namespace lv::engine {
class Engine;
class SceneObject;
class UiRect;
}  // namespace lv::engine
namespace lv::game {
class PlotManager;
}

namespace lv::soak {

// Plays the game as a person at the screen: looks at what the scene shows, waits until it has
// come to rest, and gives the next gesture as lines of the game's input script, drawn at random
// from those that fit. The rules of what fits are the ones the game's controls follow
// (flow::PlotScreen); the gestures are taps on the controls, drags of the token onto an option,
// or the keys (space moves on, a digit drops the token on that option).
//
// At the loop result it starts a new loop, and now and then goes back to the menu and starts
// again from there instead.
class SceneDriver {
 public:
  enum class Where : std::int32_t {
    Moving,      // a scene is loading, or the scene is still moving after the last gesture
    Menu,        // the menu, its start control ready
    Playing,     // a loop of the game scene waiting for the player
    LoopResult,  // the loop result, waiting for the player
  };

  // How often the loop result leads back to the menu: one time in kMenuEvery.
  static constexpr int kMenuEvery = 10;
  // The longest wait for the scene to come to rest (seconds); after it the player acts anyway.
  static constexpr double kPatience = 5.0;

  SceneDriver(engine::Engine& engine, std::uint32_t seed);

  // Where the player is now; called once after every frame.
  Where Look();
  // The next gesture for what Look found (Menu, Playing or LoopResult), as script lines.
  std::string NextGesture(Where where);

 private:
  bool AtRest(game::PlotManager& pm);
  double SecondsSince(std::uint64_t frame) const;
  std::string Tap(const engine::SceneObject* object) const;
  std::string Tap(const engine::UiRect* rect) const;
  std::string Drag(const engine::SceneObject* from, const engine::SceneObject* to) const;
  std::string PlayingGesture(game::PlotManager& pm);
  std::string ResultGesture(game::PlotManager& pm);
  // A screen point of the engine as reference pixels of the script (origin top left).
  engine::Vector2 ToReference(engine::Vector2 screen) const;
  bool Chance(int oneIn) { return random_() % static_cast<std::uint32_t>(oneIn) == 0; }

  engine::Engine& engine_;
  std::mt19937 random_;
  // Frames since the last gesture, and since the scene on screen was loaded.
  std::uint64_t gestureFrame_ = 0;
  std::string sceneName_;
  std::uint64_t sceneFrame_ = 0;
};

}  // namespace lv::soak
