// demo: a small program that shows the SDL backend at work (not the game).
//   demo [--assets DIR] [--window WxH] [--headless] [--script FILE]
// Without --headless it opens a window; with it, it renders offscreen on the virtual clock.
// A script runs the commands wait, frames, tap, drag, key, shot and quit; `shot FILE.png` saves
// the frame as a PNG of the reference size. Exit status: 0 after a normal run, 1 on a
// command-line or script error, 2 when the backend cannot start, 3 when a screenshot failed.

#include <iostream>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "core/log/Log.h"
#include "core/log/StderrLogSink.h"
#include "engine/Engine.h"
#include "platform/sdl/RunArguments.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr const char* kUsage =
    "usage: demo [--assets DIR] [--window WxH] [--headless] [--script FILE]\n";

bool Parse(int argc, char** argv, lv::platform::RunArguments& args) {
  args.Backend.AssetsFolder = LV_DEMO_ASSETS_DIR;
  args.Backend.Title = "loopverdict demo";
  std::string error;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto taken = args.Take(argc, argv, i, error);
    if (taken == lv::platform::RunArguments::Taken::Bad) {
      std::cerr << "demo: " << error << "\n";
      return false;
    }
    if (taken == lv::platform::RunArguments::Taken::Yes) {
      continue;
    }
    if (arg == "--assets" && i + 1 < argc) {
      args.Backend.AssetsFolder = argv[++i];
    } else {
      std::cerr << "demo: unknown argument " << arg << "\n" << kUsage;
      return false;
    }
  }
  if (!args.Finish({540.0f, 960.0f}, error)) {
    std::cerr << "demo: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  lv::platform::RunArguments args;
  if (!Parse(argc, argv, args)) {
    return 1;
  }
  lv::core::Log::AddSink(std::make_shared<lv::core::StderrLogSink>());

  std::optional<lv::platform::InputScript> script;
  if (!args.Script.empty()) {
    std::string error;
    script = args.LoadScript(error);
    if (!script) {
      std::cerr << "demo: " << error << "\n";
      return 1;
    }
  }

  lv::platform::SdlBackend backend(args.Backend);
  if (!backend.Ok()) {
    std::cerr << "demo: " << backend.Error() << "\n";
    return 2;
  }
  if (script) {
    backend.SetScript(std::move(*script));
  }
  {
    lv::engine::Engine engine(backend);
    lv::demo::DemoScene::Register(engine, backend);
    engine.Scenes().LoadScene(lv::demo::DemoScene::kName);
    engine.Run();
  }
  return lv::platform::RunArguments::ExitStatus(backend);
}
