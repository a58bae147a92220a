#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/files/FileSystemFolder.h"
#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/InputScript.h"
#include "support/FrameTimes.h"

namespace {

using namespace lv;

// The first loop of the shipped story played by keyboard, as a player moving on as soon as the
// game lets them: `space` takes the one control that moves on, `1` drags the token onto the
// first option along a finger's path (its preview shown on the way, a banner when it grants a
// find). Every few frames something starts: intro sequences, drags, previews, banners, flips.
std::string FirstLoopScript() {
  std::string script = "frames 2\nwait 1\nkey space\nwait 2\n";
  for (int i = 0; i < 150; ++i) {
    script += "key space\nwait 0.4\nkey 1\nwait 0.6\n";
  }
  return script + "quit\n";
}

// The whole game, headless (input to draw list, nothing presented), from the menu through the
// first loop; each frame is timed on its own and the slowest go into the counters.
void BM_GameFrameUpdate(benchmark::State& state) {
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("lv-bench-game-" + std::to_string(::getpid()));
  bench::FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(saves);
    platform::HeadlessBackend backend;
    backend.SetAssetsFolder(LV_ASSETS_DIR);
    backend.SetScript(*platform::InputScript::Parse(FirstLoopScript()));
    engine::Engine engine(backend);
    game::GameSetup setup;
    setup.Content = std::make_shared<core::FileSystemFolder>(LV_ASSETS_DIR "/story");
    setup.Saves = saves.string();
    setup.Seed = 7;
    game::Game::Start(engine, std::move(setup));
    state.ResumeTiming();
    bool going = true;
    while (going) {
      times.Measure([&] { going = engine.Step(); });
    }
  }
  std::filesystem::remove_all(saves);
  times.Report(state);
}
BENCHMARK(BM_GameFrameUpdate)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
