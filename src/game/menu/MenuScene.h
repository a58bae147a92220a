#pragma once

namespace lv::engine {
class Engine;
}

namespace lv::game {

// The main menu: the paper background under drifting clouds and mountains that follow the
// pointer or the tilt, floating pages and ink drops, the seal that stamps the title 《轮回判词》
// and fades, the pulsing start button, the way to the collection galleries, and the question
// before leaving. The title and the buttons slide away when the game starts.
struct MenuScene {
  static constexpr const char* kName = "MenuScene";
  static void Build(engine::Engine& engine);
};

}  // namespace lv::game
